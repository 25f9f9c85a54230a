/*
 * Checks the link properties dialog TLinkPropForm through its child widgets, which are found by
 * object name. It runs against an Outline whose record-change notices are counted, a dialogs
 * object that logs messages and answers colour requests from a queue, and a hot key service that
 * logs each registration. Each test puts a LinkItem record on a new Node and calls fill, or
 * LinkProps, which also runs the dialog modally. It then edits controls and calls
 * OkLinkPropBtnClick or closes the form, and compares the record afterwards. The kTextBoxes and
 * kChoiceBoxes tables tie each box to the LinkItem field it shows, so one loop covers them all.
 */
#include "ui/TLinkPropForm.h"
#include "fakes/RecordingDialogs.h"
#include "fakes/RecordingHotKeyService.h"
#include "notes/StoredNote.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

namespace {

// The date the form is given as today through setToday, so undated records show a known date; it
// is a leap day.
const QDate kToday(2024, 2, 29);

// Counts the record changes the outline announces.
struct RecordChanges : OutlineListener {
    // Every node passed to recordChanged, in call order and duplicates included, so a test can
    // check both which node changed and how often.
    std::vector<Node*> nodes;
    void recordChanged(Node* node) override { nodes.push_back(node); }
};

// Every text field with its box. HotKeyEdit is read-only for the user; the dialog writes it.
struct TextBox {
    // Object name of the widget, looked up with findChild.
    const char* name;
    // Pointer to the LinkItem member the box shows, so one loop can read and write every field
    // through record.*field.
    ItemText LinkItem::*field;
    // True for a multi-line QPlainTextEdit, false for a QLineEdit; boxText and setBoxText pick the
    // widget type by it.
    bool memo = false;
};
// NameEdit and NoteEdit are the only multi-line boxes; Text, Reserved and the numeric fields have
// no box here.
const TextBox kTextBoxes[] = {
    {"NameEdit", &LinkItem::Name, true},
    {"UrlEdit", &LinkItem::URL},
    {"ParamsEdit", &LinkItem::Params},
    {"DirEdit", &LinkItem::Dir},
    {"TimeEdit", &LinkItem::Time},
    {"ContactEdit", &LinkItem::Contact},
    {"EmailEdit", &LinkItem::Email},
    {"Keyword1Edit", &LinkItem::Keyword1},
    {"Keyword2Edit", &LinkItem::Keyword2},
    {"Keyword3Edit", &LinkItem::Keyword3},
    {"Keyword4Edit", &LinkItem::Keyword4},
    {"Keyword5Edit", &LinkItem::Keyword5},
    {"NoteEdit", &LinkItem::Note, true},
    {"HotKeyEdit", &LinkItem::HotKey},
    {"LoginEdit", &LinkItem::Login},
    {"PasswordEdit", &LinkItem::Password},
    {"AccessInfoEdit", &LinkItem::AccessInfo},
};

struct ChoiceBox {
    const char* name;
    // The int32 field that holds the index of the chosen entry, or -1 when none is chosen.
    std::int32_t LinkItem::*field;
    // How many entries the box must list; the drop-down test checks combo->count() against it.
    int entries;
};
const ChoiceBox kChoiceBoxes[] = {
    {"ComboBox1", &LinkItem::ItemType, 13},
    {"ComboBox2", &LinkItem::User, 5},
    {"ComboBox3", &LinkItem::Priority, 6},
    {"PeriodicityComboBox", &LinkItem::Periodicity, 5},
};

// A record with every field set, each to a value of its own.
LinkItem everyField() {
    // Each value differs from its default and from the others, so a field that is lost or swapped
    // on Ok breaks the equality checks against a fresh everyField().
    LinkItem r;
    r.Name = "Title\r\nsecond line";
    r.Text = "clipboard text";
    r.URL = "https://example.org/a?b=c";
    r.HotKey = "Ctrl+Alt+Home";
    r.Params = "--flag value";
    r.ItemType = 4;
    r.User = 3;
    r.Priority = 5;
    // Bits 0, 2 and 5; bit 5 lies outside the four set check boxes and must be carried through.
    r.Sets = 0x25;
    r.Remind = "+";
    r.Execute = "";
    r.Time = "09:05";
    r.Reserved = "reserved";
    r.Year = 2021;
    r.Month = 12;
    r.Day = 31;
    r.Periodicity = 2;
    // Bit 7 lies outside the seven day boxes; bits 0 and 6 are Monday and Sunday.
    r.WeekDays = 0x80 | 0x41;
    r.Fired = 255;
    r.Dir = "/home/u/work";
    r.AccessInfo = "Last visited: [1/2/2023] [10:11]";
    r.Note = "note\r\n\r\nafter a blank line";
    r.Login = "login";
    r.Password = "secret";
    // Both colours are nonzero, because zero is shown as "Default" by the colour buttons.
    r.Color = 0x123456;
    r.BkColor = 0xFEDCBA;
    r.Contact = "Contact Person";
    r.Email = "person@example.org";
    r.Keyword1 = "k1";
    r.Keyword2 = "k2";
    r.Keyword3 = "k3";
    r.Keyword4 = "k4";
    r.Keyword5 = "k5";
    return r;
}

// Builds one form per test over its own outline, with changes registered as a listener so that
// Ok's notices can be counted.
class TLinkPropFormTest : public ::testing::Test {
protected:
    TLinkPropFormTest() {
        // The form asks this lambda for today each time, so date results do not depend on the
        // clock.
        form.setToday([] { return kToday; });
        outline.addListener(&changes);
    }
    // Unregisters changes explicitly; members are destroyed in reverse order of declaration, so
    // changes goes before outline.
    ~TLinkPropFormTest() override { outline.removeListener(&changes); }

    // Throws instead of returning null, so a wrong or renamed object name fails the test through
    // gtest's exception handling rather than crashing on a null pointer.
    template <class W> W* control(const char* name) {
        auto* w = form.findChild<W*>(QString::fromLatin1(name));
        if (!w)
            throw std::runtime_error(std::string("no control ") + name);
        return w;
    }
    // Adds a new top-level node and copies the record into it; each call gives a fresh node, so
    // loops never reuse an earlier one.
    Node* itemWith(const LinkItem& record) {
        Node* n = outline.addChild(nullptr);
        n->data = record;
        return n;
    }
    QString boxText(const TextBox& box) {
        return box.memo ? control<QPlainTextEdit>(box.name)->toPlainText() : control<QLineEdit>(box.name)->text();
    }
    void setBoxText(const TextBox& box, const QString& text) {
        if (box.memo)
            control<QPlainTextEdit>(box.name)->setPlainText(text);
        else
            control<QLineEdit>(box.name)->setText(text);
    }
    // findText gives -1 for a name that is not listed, which clears the selection; the ASSERT then
    // fails, but it returns only from this helper, not from the test.
    void chooseKey(const QString& name) {
        auto* keys = control<QComboBox>("HotComboBox");
        keys->setCurrentIndex(keys->findText(name));
        ASSERT_GE(keys->currentIndex(), 0) << name.toStdString();
    }
    // Sets all four modifier boxes so no state is left from the defaults, where Ctrl starts
    // checked.
    void setModifiers(bool ctrl, bool shift, bool alt, bool win) {
        control<QCheckBox>("CtrlCheckBox")->setChecked(ctrl);
        control<QCheckBox>("ShiftCheckBox")->setChecked(shift);
        control<QCheckBox>("AltCheckBox")->setChecked(alt);
        control<QCheckBox>("WinCheckBox")->setChecked(win);
    }

    Outline outline;
    RecordChanges changes;
    RecordingDialogs dialogs;
    RecordingHotKeyService hotKeys;
    // Declared last so the outline, dialogs and hot key service it is built over exist before it
    // and outlive it.
    TLinkPropForm form{outline, dialogs, hotKeys};
};

TEST_F(TLinkPropFormTest, IsAToolWindowWithTwoTabsAnOkButtonAndTheCaptionsOfEveryControl) {
    EXPECT_EQ(form.windowTitle(), "LinkPropForm");
    EXPECT_EQ(form.size(), QSize(481, 458));
    // Masking keeps only the window type bits, so hint flags such as a close button do not affect
    // the comparison.
    EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    auto* tabs = form.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Link");
    EXPECT_EQ(tabs->tabText(1), "Keywords/Sets");

    QStringList buttons;
    // Colour buttons are left out, since their text is "Default" or empty depending on the colour.
    for (auto* b : form.findChildren<QPushButton*>())
        if (!b->text().isEmpty() && !qobject_cast<ColorPickerBtn*>(b))
            buttons << b->text();
    // The Ok caption has two leading spaces and must match them exactly.
    EXPECT_THAT(buttons, testing::UnorderedElementsAre("  Ok", "Assign"));

    QStringList captions;
    for (auto* l : form.findChildren<QLabel*>())
        captions << l->text();
    for (auto* c : form.findChildren<QCheckBox*>())
        captions << c->text();
    for (auto* g : form.findChildren<QGroupBox*>())
        captions << g->title();
    // A superset check, so extra captions such as the note's formatted-text label do not fail it.
    EXPECT_THAT(captions, IsSupersetOf({"  Item information",
                                        "Name of the resourse (URL page title)",
                                        "URL - enter the full address here",
                                        "Type of the link - choose one",
                                        "User/master  - choose one",
                                        "Priority - choose one",
                                        "Parameters (for applications)",
                                        "Directory",
                                        "Remind",
                                        "Execute",
                                        "Mo",
                                        "Tu",
                                        "We",
                                        "Th",
                                        "Fr",
                                        "Sa",
                                        "Su",
                                        "Contact",
                                        "Email",
                                        "Keywords and Sets",
                                        "Keywords",
                                        "Set #1",
                                        "Set #2",
                                        "Set #3",
                                        "Set #4",
                                        "Comments (place any notes here)",
                                        "Color",
                                        "BkColor",
                                        "Current HotKey",
                                        "Try to assign another HotKey",
                                        "Ctrl",
                                        "Shift",
                                        "Alt",
                                        "Win",
                                        "Key:",
                                        "Login",
                                        "Password",
                                        "Last Access Info"}));

    // Also checks that each box is editable, since the user may type text that matches no entry.
    auto entries = [&](const char* name) {
        QStringList list;
        auto* combo = control<QComboBox>(name);
        EXPECT_TRUE(combo->isEditable()) << name;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    };
    EXPECT_THAT(entries("ComboBox1"),
                ElementsAre("Group", "URL", "Folder", "File", "Application", "Google Search", "WebContent", "Email",
                            "Note", "Warning", "Print Job", "Autofill", "CopyText"));
    EXPECT_THAT(entries("ComboBox2"), ElementsAre("AllUsers", "User #1", "User #2", "User #3", "User #4"));
    EXPECT_THAT(entries("ComboBox3"), ElementsAre("None", "High", "Prio #1", "Prio #2", "Prio #3", "Low/Undefined"));
    EXPECT_THAT(entries("PeriodicityComboBox"), ElementsAre("None", "Once", "Everyday", "Every month", "Every year"));

    EXPECT_TRUE(control<QDateEdit>("DatePicker1")->calendarPopup());
    EXPECT_TRUE(control<QLineEdit>("HotKeyEdit")->isReadOnly());
    EXPECT_EQ(control<QLineEdit>("PasswordEdit")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(control<QCheckBox>("CtrlCheckBox")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("ShiftCheckBox")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("AltCheckBox")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("WinCheckBox")->isChecked());
}

// The captions and controls at the desktop's font and at one and a half times its size (as a 1.5
// scale gives them): none runs into another, none is cut short, and the key list shows whole key
// names. Screenshots of both tabs at both sizes are kept beside the test for a look.
TEST(TLinkPropFormLayout, NothingRunsIntoAnythingElseAtTheDesktopsFontAndAtOneAndAHalfTimesIt) {
    const QFont desktopFont = QApplication::font();
    // Screenshots go to a screenshots folder under the working directory; mkpath does nothing if
    // it already exists.
    QDir().mkpath(QStringLiteral("screenshots"));
    // Builds a fresh outline and form at each scale, because the form takes its font when it is
    // created.
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QFont font = desktopFont;
        // Scales the point size, e.g. 9 pt becomes 13.5 pt at 1.5.
        font.setPointSizeF(desktopFont.pointSizeF() * scale);
        QApplication::setFont(font);
        Outline outline;
        RecordingDialogs dialogs;
        RecordingHotKeyService hotKeys;
        TLinkPropForm form(outline, dialogs, hotKeys);
        Node* item = outline.addChild(nullptr);
        // A long key text, so HotKeyEdit is checked with content rather than empty.
        item->data.HotKey = "Ctrl+Backspace";
        ASSERT_TRUE(form.fill(item));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto* tabs = form.findChild<QTabWidget*>();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // Lets the tab switch finish its layout before any geometry is read.
            QApplication::processEvents();
            std::vector<QWidget*> shown;
            for (QWidget* w : form.findChildren<QWidget*>()) {
                const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                     qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                                     qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w);
                // Line edits and buttons inside combo and spin boxes are their own parts, so they
                // overlap their owner by design and are skipped, as are the tab bar's scroll
                // buttons.
                const bool part = qobject_cast<QComboBox*>(w->parent()) || qobject_cast<QAbstractSpinBox*>(w->parent());
                if (control && !part && w->isVisible() && !qobject_cast<QTabBar*>(w->parent()))
                    shown.push_back(w);
            }
            // Maps each widget into form coordinates, so widgets with different parents compare in
            // one frame.
            const auto rect = [&](QWidget* w) { return QRect(w->mapTo(&form, QPoint(0, 0)), w->size()); };
            const auto named = [](QWidget* w) {
                const auto* label = qobject_cast<QLabel*>(w);
                const auto* button = qobject_cast<QAbstractButton*>(w);
                return (w->objectName() + " " +
                        (label    ? label->text()
                         : button ? button->text()
                                  : QString()))
                    .toStdString();
            };
            // Compares each pair once: j starts after i, so n widgets give n(n-1)/2 checks.
            for (std::size_t i = 0; i < shown.size(); ++i) {
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(rect(shown[i]).intersects(rect(shown[j])))
                        << named(shown[i]) << " runs into " << named(shown[j]) << " on tab " << tab;
                // expandedTo takes the larger of each dimension, so a minimum set on the widget
                // counts even when its hint is smaller.
                const QSize least = shown[i]->minimumSizeHint().expandedTo(shown[i]->minimumSize());
                EXPECT_GE(shown[i]->width(), least.width()) << named(shown[i]) << " is cut short";
                // A wrapped label can fit its width yet be too short, so its height is checked
                // against what its text needs at that width.
                if (auto* label = qobject_cast<QLabel*>(shown[i]); label && label->wordWrap()) {
                    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << named(label) << " is cut off";
                }
            }
            auto* keys = form.findChild<QComboBox*>("HotComboBox");
            // HotComboBox lies on the second tab, so its text field is measured only there.
            if (tab == 1) {
                int widest = 0;
                for (int k = 0; k < keys->count(); ++k)
                    widest = std::max(widest, keys->fontMetrics().horizontalAdvance(keys->itemText(k)));
                // Builds the style option in an immediately called lambda, so it can be const
                // after initFrom fills it from the combo box.
                const QStyleOptionComboBox option = [&] {
                    QStyleOptionComboBox o;
                    o.initFrom(keys);
                    return o;
                }();
                const QRect text =
                    keys->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, keys);
                // Checks the space the style leaves for the shown text, not the whole box, against
                // the widest key name.
                EXPECT_GE(text.width(), widest) << "key names are cut short";
            }
            // QString::arg on a double drops trailing zeros, giving files such as
            // LinkPropForm-1x-tab1.png and LinkPropForm-1.5x-tab2.png.
            form.grab().save(QStringLiteral("screenshots/LinkPropForm-%1x-tab%2.png").arg(scale).arg(tab + 1));
        }
    }
    // Restores the desktop font so later tests see the normal size.
    QApplication::setFont(desktopFont);
}

TEST_F(TLinkPropFormTest, KeyListOffersTheNamedKeysOfTheListedCodesInOrderFirstOneChosen) {
    auto* keys = control<QComboBox>("HotComboBox");
    EXPECT_FALSE(keys->isEditable());
    EXPECT_EQ(keys->maxVisibleItems(), 12);
    EXPECT_EQ(keys->currentIndex(), 0);
    QStringList texts;
    std::vector<int> codes;
    for (int i = 0; i < keys->count(); ++i) {
        texts << keys->itemText(i);
        // potentialKey maps a list index to the key behind it, so codes lines up with texts.
        codes.push_back(form.potentialKey(i)->code());
    }
    // Indices outside 0 to count()-1 give null at both ends.
    EXPECT_EQ(form.potentialKey(-1), nullptr);
    EXPECT_EQ(form.potentialKey(keys->count()), nullptr);
    // 8, 9, 13, then from 20: codes without a name (21..26, 28..31, 41..43, 47, ...) are skipped, and
    // the modifiers and Pause (16..19) lie outside the listed codes.
    EXPECT_THAT(texts.mid(0, 12), ElementsAre("Backspace", "Tab", "Enter", "Caps Lock", "Esc", "Space", "Page Up",
                                              "Page Down", "End", "Home", "Left", "Up"));
    EXPECT_THAT(std::vector<int>(codes.begin(), codes.begin() + 12),
                ElementsAre(8, 9, 13, 20, 27, 32, 33, 34, 35, 36, 37, 38));
    EXPECT_THAT(texts.mid(texts.indexOf("F24"), 4), ElementsAre("F24", "Num Lock", "Scroll Lock", ";"));
    EXPECT_THAT(texts.mid(texts.size() - 4), ElementsAre("[", "\\", "]", "'"));
    // The count pins the list down, so a named key added or dropped anywhere shows up.
    EXPECT_EQ(keys->count(), 105);
    EXPECT_FALSE(texts.contains(""));
    // Sorted codes mean the list follows key code order, as the first twelve show.
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
}

TEST_F(TLinkPropFormTest, TheKeyListDropsDownTwelveRows) {
    auto* keys = control<QComboBox>("HotComboBox");
    form.show();
    keys->showPopup();
    const QAbstractItemView* list = keys->view();
    const int rowHeight = list->sizeHintForRow(0);
    ASSERT_GT(rowHeight, 0);
    // Integer division: a viewport a little taller than twelve rows, but shorter than thirteen,
    // still counts as twelve.
    EXPECT_EQ(list->viewport()->height() / rowHeight, 12);
    keys->hidePopup();
}

TEST_F(TLinkPropFormTest, OkWithoutChangesLeavesEveryFieldAsItWas) {
    Node* n = itemWith(everyField());
    QSignalSpy stored(&form, &TLinkPropForm::nameStored);
    // fill returns true for a record that can be shown, and item() reports the node until Ok.
    ASSERT_TRUE(form.fill(n));
    EXPECT_EQ(form.item(), n);
    // Ok writes every control back into the record, announces the change once, emits nameStored
    // with the node and releases it, so item() is null afterwards.
    form.OkLinkPropBtnClick();
    EXPECT_EQ(n->data, everyField());
    EXPECT_THAT(changes.nodes, ElementsAre(n));
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.at(0).at(0).value<Node*>(), n);
    EXPECT_EQ(form.item(), nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A formatted comment shows as its text, read-only, with a line saying where it is edited; Ok keeps
// it byte for byte. A plain comment is edited as before.
TEST_F(TLinkPropFormTest, AFormattedCommentIsShownReadOnlyAndKeptAsItWas) {
    LinkItem record = everyField();
    // The mark at the start of the note sets it apart as formatted; the form shows only the text
    // of the markup.
    record.Note = std::string(Notes::kFormattedMark) + "<p><b>bold</b> words</p>";
    Node* n = itemWith(record);
    ASSERT_TRUE(form.fill(n));
    auto* note = control<QPlainTextEdit>("NoteEdit");
    EXPECT_EQ(note->toPlainText(), "bold words");
    EXPECT_TRUE(note->isReadOnly());
    EXPECT_FALSE(control<QLabel>("NoteFormattedLabel")->isHidden());
    form.OkLinkPropBtnClick();
    // The whole record must match, so the formatted note comes back with its mark and markup
    // unchanged.
    EXPECT_EQ(n->data, record);

    // A second fill with a plain note must make the box editable again and hide the label, so the
    // formatted state does not stay from the fill before.
    ASSERT_TRUE(form.fill(itemWith(everyField())));
    EXPECT_FALSE(note->isReadOnly());
    EXPECT_TRUE(control<QLabel>("NoteFormattedLabel")->isHidden());
}

TEST_F(TLinkPropFormTest, ShowsEachTextFieldInItsBoxAndStoresWhatIsTypedThereAsUtf8) {
    LinkItem record;
    for (const TextBox& box : kTextBoxes)
        record.*box.field = std::string("was ") + box.name;
    record.Name = "first\r\nsecond";
    Node* n = itemWith(record);
    ASSERT_TRUE(form.fill(n));
    for (const TextBox& box : kTextBoxes) {
        // CRLF in the record shows as a single line break in the box.
        const QString expected = box.field == &LinkItem::Name ? "first\nsecond" : QString("was ") + box.name;
        EXPECT_EQ(boxText(box), expected) << box.name;
        // Writes even to the read-only HotKeyEdit, which the user cannot type in; setText still
        // works from code.
        setBoxText(box, QString::fromUtf8("typed ü ") + box.name + (box.memo ? "\nline" : ""));
    }
    form.OkLinkPropBtnClick();
    for (const TextBox& box : kTextBoxes)
        EXPECT_EQ(n->data.*box.field, std::string("typed \xC3\xBC ") + box.name + (box.memo ? "\r\nline" : ""))
            << box.name;
}

TEST_F(TLinkPropFormTest, EightBitTextsShowAsWindows1252AndSurviveOkByteForByteUnlessEdited) {
    LinkItem record;
    // The literal is split because a hex escape goes on through every following hex digit, and "e"
    // would otherwise join the escape.
    record.Name = "Gr\xFC\xDF"
                  "e";
    record.Note = "caf\xE9\r\n\x80 5";
    record.URL = "C:\\Dokumente\\\xC4nderung.txt";
    record.Contact = "M\xFCller";
    Node* n = itemWith(record);
    ASSERT_TRUE(form.fill(n));
    EXPECT_EQ(control<QPlainTextEdit>("NameEdit")->toPlainText(), QString::fromUtf8("Grüße"));
    // Bytes that are not valid UTF-8 are read as Windows-1252, where 0x80 is the euro sign.
    EXPECT_EQ(control<QPlainTextEdit>("NoteEdit")->toPlainText(), QString::fromUtf8("café\n€ 5"));
    EXPECT_EQ(control<QLineEdit>("UrlEdit")->text(), QString::fromUtf8("C:\\Dokumente\\Änderung.txt"));
    control<QLineEdit>("ContactEdit")->setText(QString::fromUtf8("Müller-Lüdenscheidt"));
    form.OkLinkPropBtnClick();
    // Untouched boxes keep their stored bytes exactly, even though they were shown converted.
    EXPECT_EQ(n->data.Name, record.Name);
    EXPECT_EQ(n->data.Note, record.Note);
    EXPECT_EQ(n->data.URL, record.URL);
    // The edited box is stored as UTF-8; the literal is split for the same hex escape reason as
    // above.
    EXPECT_EQ(n->data.Contact, "M\xC3\xBCller-L\xC3\xBC"
                               "denscheidt");
}

TEST_F(TLinkPropFormTest, DropDownBoxesChooseTheStoredEntryAndStoreMinusOneForNoEntryOrTypedText) {
    struct Case {
        std::int32_t stored;
        int shownIndex;
        // Non-null: the box's text is replaced by this text before Ok.
        const char* typed; // nullptr: the user leaves the box alone
        std::int32_t result;
    } cases[] = {
        {2, 2, nullptr, 2},        {0, 0, nullptr, 0}, {-1, -1, nullptr, -1}, {99, -1, nullptr, -1}, // beyond the list
        {1, 1, "my own text", -1},
    };
    // Every box is run through every case, each on a new node.
    for (const ChoiceBox& box : kChoiceBoxes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(box.name) + " stored " + std::to_string(c.stored));
            LinkItem record;
            record.*box.field = c.stored;
            Node* n = itemWith(record);
            ASSERT_TRUE(form.fill(n));
            auto* combo = control<QComboBox>(box.name);
            EXPECT_EQ(combo->count(), box.entries);
            EXPECT_EQ(combo->currentIndex(), c.shownIndex);
            if (c.shownIndex < 0) {
                // With nothing chosen the editable box must show no text, not the text of a former
                // entry.
                EXPECT_EQ(combo->currentText(), "");
            }
            if (c.typed) {
                combo->setFocus();
                // Selecting everything first makes the typed keys replace the entry's text rather
                // than add to it.
                combo->lineEdit()->selectAll();
                QTest::keyClicks(combo->lineEdit(), c.typed);
            }
            form.OkLinkPropBtnClick();
            // Text that was typed by hand and matches no entry counts as no choice.
            EXPECT_EQ(n->data.*box.field, c.result);
        }
}

TEST_F(TLinkPropFormTest, DateIsTheItemsOrTodayAndEveryConfirmedItemHasOne) {
    struct Case {
        std::uint16_t year, month, day;
        QDate shown;
        QDate stored;
    } cases[] = {
        {2021, 12, 31, QDate(2021, 12, 31), QDate(2021, 12, 31)},
        {0, 0, 0, kToday, kToday},
        {2021, 0, 5, kToday, kToday}, // not all three set: no date
        {2020, 2, 29, QDate(2020, 2, 29), QDate(2020, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        LinkItem record;
        record.Year = c.year;
        record.Month = c.month;
        record.Day = c.day;
        Node* n = itemWith(record);
        ASSERT_TRUE(form.fill(n));
        EXPECT_EQ(control<QDateEdit>("DatePicker1")->date(), c.shown);
        form.OkLinkPropBtnClick();
        // The shown date is always written back on Ok, so an undated record leaves dated, here
        // with kToday.
        EXPECT_EQ(QDate(n->data.Year, n->data.Month, n->data.Day), c.stored);
    }
}

TEST_F(TLinkPropFormTest, ADateChosenInThePickerIsStored) {
    Node* n = itemWith({});
    ASSERT_TRUE(form.fill(n));
    control<QDateEdit>("DatePicker1")->setDate(QDate(2030, 7, 14));
    form.OkLinkPropBtnClick();
    EXPECT_EQ(QDate(n->data.Year, n->data.Month, n->data.Day), QDate(2030, 7, 14));
}

TEST_F(TLinkPropFormTest, ADateBeforeThePickersRangeSurvivesOk) {
    LinkItem record;
    // Year 50 lies before what the picker can show; Ok must keep the stored numbers rather than
    // what the picker holds.
    record.Year = 50;
    record.Month = 6;
    record.Day = 1;
    Node* n = itemWith(record);
    ASSERT_TRUE(form.fill(n));
    form.OkLinkPropBtnClick();
    EXPECT_EQ(n->data.Year, 50);
    EXPECT_EQ(n->data.Month, 6);
    EXPECT_EQ(n->data.Day, 1);
}

TEST_F(TLinkPropFormTest, AStoredDateThatIsNoCalendarDateShowsTheDateErrorAndTheDialogStaysClosed) {
    struct Case {
        std::uint16_t year, month, day;
    } cases[] = {{2023, 2, 29}, {2023, 13, 1}, {2023, 4, 31}, {10000, 1, 1}, {2023, 1, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        dialogs.messages.clear();
        LinkItem record;
        record.Year = c.year;
        record.Month = c.month;
        record.Day = c.day;
        Node* n = itemWith(record);
        bool opened = false;
        // A zero-interval single shot runs only once an event loop turns, so it fires only if
        // LinkProps starts the dialog's modal loop; it then rejects to end that loop.
        QTimer guard; // closes the dialog should it open anyway
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            opened = true;
            form.reject();
        });
        guard.start(0);
        // LinkProps must report the date error through dialogs and return without opening the
        // form.
        form.LinkProps(n);
        EXPECT_FALSE(opened);
        EXPECT_FALSE(form.isVisible());
        EXPECT_THAT(dialogs.messages, ElementsAre("error: Invalid argument to date encode"));
        // The record stays untouched when the dialog does not open.
        EXPECT_EQ(n->data, record);
    }
}

TEST_F(TLinkPropFormTest, LinkPropsOpensModallyOnTheLinkTabWithTheFocusInTheName) {
    Node* n = itemWith(everyField());
    // Starts on the second tab, so the test proves LinkProps switches back to the first.
    form.findChild<QTabWidget*>()->setCurrentIndex(1);
    bool opened = false;
    QTimer inside;
    inside.setSingleShot(true);
    // Runs from inside the modal loop that LinkProps starts, checks the open state there, and ends
    // the loop with Ok.
    QObject::connect(&inside, &QTimer::timeout, [&] {
        opened = true;
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.isModal());
        EXPECT_EQ(form.findChild<QTabWidget*>()->currentIndex(), 0);
        EXPECT_EQ(form.focusWidget(), control<QPlainTextEdit>("NameEdit"));
        control<QPlainTextEdit>("NameEdit")->setPlainText("Renamed");
        form.OkLinkPropBtnClick();
    });
    inside.start(0);
    // Blocks until Ok inside the timer closes the dialog.
    form.LinkProps(n);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(n->data.Name, "Renamed");
}

TEST_F(TLinkPropFormTest, CheckBoxesEditTheirBitsAndFlagsAndLeaveTheOtherBitsAlone) {
    LinkItem record;
    // 0x85: bit 0 is Monday and bit 2 Wednesday, the first and third day boxes.
    record.WeekDays = 0x80 | 0x01 | 0x04; // bit 7 carried, Mo, We
    record.Sets = 0x20 | 0x01 | 0x02;     // bit 5 carried, sets #1 and #2
    record.Remind = "+";
    Node* n = itemWith(record);
    ASSERT_TRUE(form.fill(n));
    const char* days[] = {"MoCheckBox", "TuCheckBox", "WeCheckBox", "ThCheckBox",
                          "FrCheckBox", "SaCheckBox", "SuCheckBox"};
    std::vector<bool> shownDays;
    for (const char* d : days)
        shownDays.push_back(control<QCheckBox>(d)->isChecked());
    EXPECT_THAT(shownDays, ElementsAre(true, false, true, false, false, false, false));
    std::vector<bool> shownSets;
    for (const char* s : {"Set1CheckBox", "Set2CheckBox", "Set3CheckBox", "Set4CheckBox"})
        shownSets.push_back(control<QCheckBox>(s)->isChecked());
    EXPECT_THAT(shownSets, ElementsAre(true, true, false, false));
    // Remind "+" ticks DoCheckBox; an empty Execute leaves ExecuteCheckBox clear.
    EXPECT_TRUE(control<QCheckBox>("DoCheckBox")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("ExecuteCheckBox")->isChecked());

    control<QCheckBox>("MoCheckBox")->setChecked(false);
    control<QCheckBox>("SuCheckBox")->setChecked(true);
    control<QCheckBox>("Set1CheckBox")->setChecked(false);
    control<QCheckBox>("Set4CheckBox")->setChecked(true);
    control<QCheckBox>("DoCheckBox")->setChecked(false);
    control<QCheckBox>("ExecuteCheckBox")->setChecked(true);
    form.OkLinkPropBtnClick();
    // Monday's bit 0 is cleared and Sunday's bit 6 set, so 0x85 becomes 0xC4 with bit 7 kept.
    EXPECT_EQ(n->data.WeekDays, 0x80 | 0x04 | 0x40);
    // Sets bits 0 to 3 follow set boxes 1 to 4: 0x23 loses bit 0 and gains bit 3, giving 0x2A,
    // with bit 5 kept.
    EXPECT_EQ(n->data.Sets, 0x20u | 0x02u | 0x08u);
    // An unticked box stores an empty string and a ticked one "+".
    EXPECT_EQ(n->data.Remind, "");
    EXPECT_EQ(n->data.Execute, "+");
}

TEST_F(TLinkPropFormTest, ColourChoosersStartAtTheItemsColoursAndStoreWhatIsChosen) {
    LinkItem record;
    record.Color = 0x0000FF;
    record.BkColor = 0;
    Node* n = itemWith(record);
    ASSERT_TRUE(form.fill(n));
    // Answers are used in order: the first request gets green, the second is cancelled.
    dialogs.colorAnswers = {0x00FF00, std::nullopt};
    QTest::mouseClick(control<ColorPickerBtn>("ColorPickerBtn1"), Qt::LeftButton);
    QTest::mouseClick(control<ColorPickerBtn>("ColorPickerBtn2"), Qt::LeftButton); // cancelled
    // Each request is given the button's current colour, so the chooser opens at the item's
    // colour.
    EXPECT_THAT(dialogs.colorRequests, ElementsAre(0x0000FF, 0));
    // The default colour (0) is shown as the outline's own, named "Default"; a chosen one is not named.
    EXPECT_EQ(control<ColorPickerBtn>("ColorPickerBtn1")->text(), "");
    const auto swatch = [&](const char* name) {
        // Samples the middle pixel of a 40 by 12 rendering of the button's icon.
        return control<ColorPickerBtn>(name)->icon().pixmap(QSize(40, 12)).toImage().pixelColor(20, 6);
    };
    EXPECT_EQ(swatch("ColorPickerBtn1"), QColor(0, 0xFF, 0));
    EXPECT_EQ(control<ColorPickerBtn>("ColorPickerBtn2")->text(), "Default");
    // A cancelled choice leaves the background at 0, shown as Default in white.
    EXPECT_EQ(swatch("ColorPickerBtn2"), QColor(Qt::white));
    form.OkLinkPropBtnClick();
    EXPECT_EQ(n->data.Color, 0x00FF00);
    // Cancel keeps the stored 0.
    EXPECT_EQ(n->data.BkColor, 0);
    control<ColorPickerBtn>("ColorPickerBtn1")->setColor(0);
    EXPECT_EQ(control<ColorPickerBtn>("ColorPickerBtn1")->text(), "Default");
    // A default text colour shows black, while a default background shows white.
    EXPECT_EQ(swatch("ColorPickerBtn1"), QColor(Qt::black));
}

TEST_F(TLinkPropFormTest, AssignRegistersTheComposedKeyAndShowsItsTextWhichOkStores) {
    struct Case {
        bool ctrl, shift, alt, win;
        const char* key;
        const char* call;
        const char* text;
    } cases[] = {
        {true, false, false, false, "F5", "register 0x4074", "Ctrl+F5"},
        {true, false, true, false, "Home", "register 0xC024", "Ctrl+Alt+Home"},
        {false, false, true, false, "Page Up", "register 0x8021", "Alt+Page Up"},
        {false, true, false, true, "A", "register 0x12041", "Shift+Win+A"},
        {false, false, false, false, "Num 7", "register 0x67", "Num 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        hotKeys.calls.clear();
        Node* n = itemWith(everyField());
        ASSERT_TRUE(form.fill(n));
        setModifiers(c.ctrl, c.shift, c.alt, c.win);
        chooseKey(c.key);
        QTest::mouseClick(control<QPushButton>("BtnGetHotKey"), Qt::LeftButton);
        EXPECT_THAT(hotKeys.calls, ElementsAre(c.call));
        EXPECT_EQ(control<QLineEdit>("HotKeyEdit")->text(), c.text);
        form.OkLinkPropBtnClick();
        // Ok stores the composed text from HotKeyEdit, replacing everyField's key.
        EXPECT_EQ(n->data.HotKey, c.text);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TLinkPropFormTest, AKeyHeldElsewhereIsWarnedAboutAndStillShown) {
    // Ctrl+F5; Ctrl is checked when the form starts and is left as it is here.
    hotKeys.heldElsewhere.insert(0x4074);
    Node* n = itemWith({});
    ASSERT_TRUE(form.fill(n));
    chooseKey("F5");
    form.BtnGetHotKeyClick();
    EXPECT_THAT(dialogs.messages,
                ElementsAre("warning: Ctrl+F5 is already used\rand therefore couldn't be assigned to a hotkey."));
    EXPECT_EQ(control<QLineEdit>("HotKeyEdit")->text(), "Ctrl+F5");
    // The composed text is still shown though nothing was registered.
    EXPECT_TRUE(hotKeys.registered.empty());
}

TEST_F(TLinkPropFormTest, AssignWithoutAChosenKeyWarnsAndDoesNothingElse) {
    Node* n = itemWith(everyField());
    ASSERT_TRUE(form.fill(n));
    // An index of -1 leaves no key chosen.
    control<QComboBox>("HotComboBox")->setCurrentIndex(-1);
    form.BtnGetHotKeyClick();
    EXPECT_THAT(dialogs.messages, ElementsAre("warning: No key selected from the list."));
    EXPECT_TRUE(hotKeys.calls.empty());
    // HotKeyEdit keeps the key filled in from the record.
    EXPECT_EQ(control<QLineEdit>("HotKeyEdit")->text(), "Ctrl+Alt+Home");
}

TEST_F(TLinkPropFormTest, ClosingByTheCloseBoxOrEscStoresNothingButAnAssignedKeyStaysRegistered) {
    enum class Closing { CloseBox, Esc };
    for (Closing closing : {Closing::CloseBox, Closing::Esc}) {
        SCOPED_TRACE(closing == Closing::Esc ? "Esc" : "close box");
        hotKeys.calls.clear();
        changes.nodes.clear();
        Node* n = itemWith(everyField());
        QSignalSpy stored(&form, &TLinkPropForm::nameStored);
        ASSERT_TRUE(form.fill(n));
        form.show();
        control<QPlainTextEdit>("NameEdit")->setPlainText("changed");
        control<QComboBox>("ComboBox1")->setCurrentIndex(1);
        // Changes of three kinds, text, drop-down and check box, so every path that writes to the
        // record is covered by the discard.
        control<QCheckBox>("Set3CheckBox")->setChecked(true);
        setModifiers(true, false, false, false);
        chooseKey("F5");
        // Registers Ctrl+F5 before closing, since registering happens on Assign, not on Ok.
        form.BtnGetHotKeyClick();
        if (closing == Closing::Esc)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            form.close();
        EXPECT_FALSE(form.isVisible());
        // Neither closing path writes the form back, sends a change notice or emits nameStored.
        EXPECT_EQ(n->data, everyField());
        EXPECT_TRUE(changes.nodes.empty());
        EXPECT_EQ(stored.count(), 0);
        EXPECT_THAT(hotKeys.calls, ElementsAre("register 0x4074"));
        // The key Assign registered stays registered after the form closes without Ok.
        EXPECT_EQ(hotKeys.registered.count(0x4074), 1u);
    }
}

} // namespace
