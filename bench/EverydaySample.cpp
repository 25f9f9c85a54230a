/*
 * Generates the everyday sample outline from a seed. EverydayWriter adds loose top-level items and
 * groups until exactly `count` nodes exist, giving each group a random node budget that fillGroup
 * splits among subgroups recursively. Every node goes through addNode, which counts it and now and
 * then selects or hides it; addGroup and addItem then fill fields in set shares from the one
 * TextMaker, so the result depends only on count and seed. full() is checked before each node is
 * added, so the total never passes count.
 */
#include "EverydaySample.h"

#include "SampleText.h"

#include "collection/ItemType.h"
#include "collection/NodeStates.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

using sample::TextMaker;

// Words with accents, as older programs stored them (Windows-1252) and as newer ones do (UTF-8).
constexpr std::array<std::string_view, 10> kEightBitWords = {
    "Caf\xE9",
    "Z\xFCrich",
    "Stra\xDF"
    "e",
    "M\xFCller",
    "\xC9lys\xE9"
    "e",
    "K\xF6ln",
    "Se\xF1or",
    "Gar\xE7on",
    "Fran\xE7ois",
    "S\xE3o Paulo",
};
constexpr std::array<std::string_view, 8> kUtf8Words = {
    "Caf\xC3\xA9",
    "Z\xC3\xBCrich",
    "Stra\xC3\x9F"
    "e",
    "\xC3\x89lys\xC3\xA9"
    "e",
    "Krak\xC3\xB3w",
    "\xC3\x85lesund",
    "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
    "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",
};

// Valid hot key texts, and texts that name no key (typed by hand, from another keyboard layout).
constexpr std::array<std::string_view, 12> kHotKeys = {
    "Ctrl+Alt+F5", "Ctrl+Shift+K", "Alt+Num 3",        "Ctrl+Alt+Home", "Ctrl+Shift+F12", "Win+B",
    "Ctrl+Num +",  "Shift+Alt+P",  "Ctrl+Alt+Page Up", "Alt+F9",        "Ctrl+Alt+7",     "Ctrl+Shift+Insert",
};
// Used for one hot key in six by fillCommonFields.
constexpr std::array<std::string_view, 4> kBadHotKeys = {"Strg+Alt+Q", "Ctrl+Alt+", "Hyper+X", "Ctrl+Alt+\xD6"};

class EverydayWriter {
public:
    EverydayWriter(Outline& outline, int count, std::uint64_t seed) : outline_(outline), count_(count), text_(seed) {}

    void run() {
        OutlineUpdate update(outline_);
        while (made_ < count_) {
            // Eight top-level nodes in ten are loose items, two in ten are groups.
            if (text_.pick(10) < 8) {
                addItem(nullptr);
                continue;
            }
            // Group sizes spread over three orders of magnitude, most of them small.
            const int scale = 1 + static_cast<int>(text_.pick(11));
            // The budget lies in [2^scale, 2^(scale+1)): scale 1 gives 2 or 3 nodes, scale 11
            // gives 2048 to 4095.
            const int budget = (1 << scale) + static_cast<int>(text_.pick(1u << scale));
            fillGroup(addGroup(nullptr), 1, budget);
        }
    }

private:
    bool full() const { return made_ >= count_; }

    // Makes up to `budget` nodes below the group: its children, some of them groups sharing the rest.
    void fillGroup(Node* group, int level, int budget) {
        // A deep branch makes at most 12 groups with two items each, 36 nodes, so a budget above
        // 40 stays positive after it.
        if (budget > 40 && level <= 2 && text_.chance(25))
            budget -= deepBranch(group);
        // One group in thirty is a long flat list ("Unsorted", an import), the others hold a few dozen.
        const int children = std::min(budget, text_.chance(30) ? budget : 3 + static_cast<int>(text_.pick(30)));
        int rest = budget - children;
        // Example: budget 100 with 20 children leaves rest 80, and groups is 1 to 6, capped at
        // 20/3. With two or fewer children, one group still takes the whole rest.
        const int groups = rest > 0 ? std::max(1, std::min(children / 3, 1 + static_cast<int>(text_.pick(6)))) : 0;
        int groupsLeft = groups;
        for (int i = 0; i < children && !full(); ++i) {
            // A child is forced to be a group once the slots left equal the groups still owed, so
            // all planned groups are made unless the count runs out.
            const bool asGroup = groupsLeft > 0 && (children - i <= groupsLeft || text_.pick(3) == 0);
            if (!asGroup) {
                if (text_.chance(60))
                    addGroup(group); // an empty group, made and never filled
                else
                    addItem(group);
                continue;
            }
            // The last group takes the whole remainder, absorbing rounding: rest 80 over 3 groups
            // gives 26, then 27, then 27.
            const int share = groupsLeft == 1 ? rest : rest / groupsLeft;
            fillGroup(addGroup(group), level + 1, share);
            rest -= share;
            --groupsLeft;
        }
    }

    // A chain of groups six to twelve levels deep with a few items at each level; answers the nodes made.
    int deepBranch(Node* group) {
        const int before = made_;
        const int depth = 6 + static_cast<int>(text_.pick(7));
        Node* at = group;
        for (int i = 0; i < depth && !full(); ++i) {
            at = addGroup(at);
            for (int k = static_cast<int>(text_.pick(3)); k > 0 && !full(); --k)
                addItem(at);
        }
        // Counted by made_ rather than by loop steps, since full() can stop the chain early.
        return made_ - before;
    }

    // Every node passes through here, so made_ always equals the nodes added; about one in 1000 is
    // selected and one in 2000 hidden.
    Node* addNode(Node* parent) {
        Node* node = outline_.addChild(parent);
        ++made_;
        if (text_.chance(1000))
            outline_.setSelected(node, true);
        if (text_.chance(2000))
            outline_.setVisible(node, false);
        return node;
    }

    Node* addGroup(Node* parent) {
        Node* node = addNode(parent);
        LinkItem& item = node->data;
        item.ItemType = ItemType::Group;
        std::string name = nameWord();
        // Two group names in three get a second, capitalised word.
        if (text_.pick(3) != 0) {
            name += ' ';
            text_.appendWord(name, true);
        }
        item.Name = name;
        if (text_.chance(8))
            item.Note = note();
        if (text_.chance(40))
            item.BkColor = static_cast<std::int32_t>(text_.pick(0x1000000));
        if (text_.pick(2) == 0)
            outline_.setExpanded(node, true);
        return node;
    }

    void addItem(Node* parent) {
        Node* node = addNode(parent);
        LinkItem& item = node->data;
        // One draw from 0 to 99 picks the type, per hundred: 74 links, 5 folders, 4 files, 3
        // applications, 2 e-mails, 5 notes, 1 warning, 3 searches, 1 print job and 2 copy texts.
        const std::uint64_t kind = text_.pick(100);
        // Set for every type; the search branch replaces it with two words.
        item.Name = title();
        if (kind < 74) {
            item.ItemType = ItemType::Url;
            item.URL = text_.address();
            if (text_.chance(100)) {
                item.Login = "anna.berg";
                item.Password = "p4ss-" + std::to_string(text_.pick(100000));
            }
        } else if (kind < 79) {
            item.ItemType = ItemType::Folder;
            item.URL = path("/home/anna/Documents/", "");
        } else if (kind < 83) {
            item.ItemType = ItemType::File;
            item.URL = path("/home/anna/", ".pdf");
        } else if (kind < 86) {
            item.ItemType = ItemType::Application;
            item.URL = path("/usr/bin/", "");
            item.Params = "--" + word() + " " + word() + ".txt";
            item.Dir = path("/home/anna/", "");
        } else if (kind < 88) {
            item.ItemType = ItemType::Email;
            item.URL = word() + "@example.org";
            item.Contact = "Anna Berg";
            item.Email = "anna.berg@example.org";
        } else if (kind < 93) {
            item.ItemType = ItemType::Note;
            item.Text = longText();
        } else if (kind < 94) {
            item.ItemType = ItemType::Warning;
            item.Text = longText();
        } else if (kind < 97) {
            item.ItemType = ItemType::GoogleSearch;
            item.Name = word() + " " + word();
        } else if (kind < 98) {
            item.ItemType = ItemType::PrintJob;
            item.URL = path("/home/anna/Print/", ".ps");
        } else {
            item.ItemType = ItemType::CopyText;
            item.Text = longText();
        }
        fillCommonFields(item);
    }

    void fillCommonFields(LinkItem& item) {
        if (text_.chance(5))
            item.Note = note();
        if (text_.chance(8)) {
            item.Keyword1 = word();
            if (text_.chance(2))
                item.Keyword2 = word();
            if (text_.chance(4))
                item.Keyword3 = word();
        }
        if (text_.chance(3))
            item.AccessInfo = text_.accessInfo(true);
        if (text_.chance(50))
            item.HotKey =
                text_.chance(6) ? kBadHotKeys[text_.pick(kBadHotKeys.size())] : kHotKeys[text_.pick(kHotKeys.size())];
        if (text_.chance(100))
            addTimedAction(item);
        if (text_.chance(40))
            item.Color = static_cast<std::int32_t>(text_.pick(0x1000000));
        if (text_.chance(60))
            item.BkColor = static_cast<std::int32_t>(text_.pick(0x1000000));
        if (text_.chance(20))
            item.Sets = static_cast<std::uint32_t>(1 + text_.pick(15));
        if (text_.chance(30)) {
            item.User = static_cast<std::int32_t>(text_.pick(5));
            item.Priority = static_cast<std::int32_t>(text_.pick(6));
        }
    }

    // A reminder, a launch or both at a time of day; some on a date, some repeating.
    void addTimedAction(LinkItem& item) {
        // A draw of 0 to 4 sets only a reminder, 5 or 6 sets both, and 7 to 9 sets only a launch,
        // so each timed action has at least one.
        const std::uint64_t what = text_.pick(10);
        if (what < 7)
            item.Remind = "+";
        if (what >= 5)
            item.Execute = "+";
        std::string time;
        // Zero-padded: picks 7 and 5 give "07:05".
        TextMaker::appendNumber(time, text_.pick(24), 2);
        time += ':';
        TextMaker::appendNumber(time, text_.pick(60), 2);
        item.Time = time;
        if (text_.chance(3)) {
            item.Year = static_cast<std::uint16_t>(2024 + text_.pick(4));
            item.Month = static_cast<std::uint16_t>(1 + text_.pick(12));
            // Days stop at 28 so that every month has them; one action in three has a date, in the
            // years 2024 to 2027.
            item.Day = static_cast<std::uint16_t>(1 + text_.pick(28));
        }
        if (text_.chance(4))
            item.Periodicity = static_cast<std::int32_t>(1 + text_.pick(3));
        if (text_.chance(4))
            item.WeekDays = static_cast<std::uint8_t>(1 + text_.pick(127));
    }

    std::string word() {
        std::string s;
        text_.appendWord(s, false);
        return s;
    }

    // A capitalised word; one in twelve with an accent, stored in Windows-1252 or UTF-8.
    std::string nameWord() {
        if (text_.chance(12))
            return std::string(text_.pick(3) < 2 ? kEightBitWords[text_.pick(kEightBitWords.size())]
                                                 : kUtf8Words[text_.pick(kUtf8Words.size())]);
        std::string s;
        text_.appendWord(s, true);
        return s;
    }

    std::string title() {
        std::string s = nameWord();
        s += ' ';
        s += text_.title(8 + text_.pick(40));
        return s;
    }

    std::string path(std::string_view folder, std::string_view extension) {
        std::string s(folder);
        s += word();
        s += '/';
        s += word();
        // Example: "/home/anna/" with ".pdf" gives a path like "/home/anna/garden/river-007.pdf";
        // with no extension, only the two words are added.
        if (!extension.empty()) {
            s += '-';
            TextMaker::appendNumber(s, text_.pick(1000), 3);
            s += extension;
        }
        return s;
    }

    std::string note() {
        std::string s = text_.note();
        // One note in four gets a second line after a CRLF.
        if (text_.chance(4)) {
            s += "\r\n";
            s += nameWord();
            s += ' ';
            text_.appendWord(s, false);
        }
        return s;
    }

    std::string longText() {
        std::string s;
        // One to six lines, joined by CRLF, with none after the last.
        const int lines = 1 + static_cast<int>(text_.pick(6));
        for (int i = 0; i < lines; ++i) {
            if (i > 0)
                s += "\r\n";
            s += text_.title(10 + text_.pick(40));
        }
        return s;
    }

    Outline& outline_;
    const int count_;
    // Nodes added so far; every path that adds one compares it with count_.
    int made_ = 0;
    TextMaker text_;
};

} // namespace

void buildEverydaySample(Outline& outline, int count, std::uint64_t seed) {
    EverydayWriter(outline, count, seed).run();
}
