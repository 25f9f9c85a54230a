// Addresses that come in from outside: the type each becomes (against folders and files of a scratch
// folder), and where dropped links land.
#include "editing/IncomingLinks.h"
#include "editing/FileDrop.h"

#include "collection/ItemType.h"
#include "support/ScratchFolder.h"
#include "support/TestOutlines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(IncomingLinks, AnAddressGetsTheTypeItShows) {
    ScratchFolder scratch{"incoming"};
    const fs::path folder = scratch.path() / "My Projects";
    fs::create_directory(folder);
    const fs::path program = scratch.path() / "run.sh", document = scratch.path() / "plan.odt";
    std::ofstream(program) << "#!/bin/sh\n";
    std::ofstream(document) << "plan";
    // Only the owner execute bit separates run.sh, an Application, from plan.odt, a File.
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    fs::create_symlink(folder, scratch.path() / "link to projects");
    struct Case {
        std::string address;
        std::int32_t type;
    };
    const Case cases[] = {
        {"https://example.org/a?b=1", ItemType::Url},
        {"HTTP://EXAMPLE.ORG", ItemType::Url},
        {"ftp://files.example.org/pub/", ItemType::Url},
        {"www.example.org", ItemType::Url},
        {"file:///home/user/page.html", ItemType::Url},
        {"mailto:ann@example.org", ItemType::Email},
        {"MailTo:ann@example.org?subject=Hi", ItemType::Email},
        {folder.string(), ItemType::Folder},
        {(scratch.path() / "link to projects").string(), ItemType::Folder},
        {program.string(), ItemType::Application},
        {document.string(), ItemType::File},
        {(scratch.path() / "missing.txt").string(), ItemType::Note},
        {"some plain words", ItemType::Note},
        {"https://example.org/a b", ItemType::Note},
        {"https://example.org/\n", ItemType::Note},
        {"https://", ItemType::Note},
        {"www.", ItemType::Note},
        {"plan.odt", ItemType::Note},
        {"", ItemType::Note},
    };
    for (const Case& c : cases)
        EXPECT_EQ(incomingLinkType(c.address), c.type) << c.address;
}

TEST(IncomingLinks, OnlyAbsolutePathsAreLookedAt) {
    std::vector<std::string> asked;
    // The probe records each path it is asked about and answers Folder to all; only the absolute
    // path may be asked, not the relative, home-relative, URL or drive-letter forms.
    const PathProbe probe = [&](const std::string& path) {
        asked.push_back(path);
        return PathKind::Folder;
    };
    for (const char* address : {"/srv/docs", "docs", "~/docs", "https://x.example/", "C:\\docs"})
        incomingLinkType(address, probe);
    EXPECT_THAT(asked, ElementsAre("/srv/docs"));
}

namespace {

// A, with child A1, and B.
struct SmallOutline {
    // Default member initializers run in declaration order, so the tree exists before the nodes
    // are added to it.
    Outline tree;
    Node* A = addNamed(tree, nullptr, "A");
    Node* A1 = addNamed(tree, A, "A1");
    Node* B = addNamed(tree, nullptr, "B");
};

// The second link has an empty title; the expected shapes show such an item named by its address.
const std::vector<IncomingLink> kLinks{
    {"https://one.example/", "One"}, {"mailto:ann@example.org", ""}, {"www.two.example", "Two"}};

} // namespace

TEST(LinksDropped, TheLinksLandInTheirOrderAtTheDropPointWithTheTypesTheirAddressesShow) {
    struct Case {
        DropPosition position;
        // A pointer to member picks the target inside each case's own fresh SmallOutline, whose
        // nodes exist only once it is built.
        Node* SmallOutline::*target;
        std::vector<std::string> shape;
    };
    const Case cases[] = {
        {DropPosition::Above, &SmallOutline::A, {"One", "mailto:ann@example.org", "Two", "A", "  A1", "B"}},
        {DropPosition::On, &SmallOutline::A, {"A", "  A1", "  One", "  mailto:ann@example.org", "  Two", "B"}},
        {DropPosition::Below, &SmallOutline::A, {"A", "  A1", "One", "mailto:ann@example.org", "Two", "B"}},
        {DropPosition::Below, &SmallOutline::A1, {"A", "  A1", "  One", "  mailto:ann@example.org", "  Two", "B"}},
        {DropPosition::Nowhere, &SmallOutline::A, {"A", "  A1", "B", "One", "mailto:ann@example.org", "Two"}},
        {DropPosition::On, nullptr, {"A", "  A1", "B", "One", "mailto:ann@example.org", "Two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.front() + " first, position " + std::to_string(static_cast<int>(c.position)));
        SmallOutline o;
        // Above puts the three before A, On makes them A's last children after A1, Below puts them
        // after A's whole subtree, and Below A1 makes them A1's siblings; Nowhere or a null target
        // appends them at the end of the top level.
        const std::vector<Node*> added = LinksDropped(o.tree, kLinks, c.target ? o.*c.target : nullptr, c.position);
        EXPECT_THAT(shape(o.tree), ElementsAreArray(c.shape));
        ASSERT_EQ(added.size(), 3u);
        EXPECT_EQ(added[0]->data.ItemType, ItemType::Url);
        EXPECT_EQ(added[0]->data.URL, "https://one.example/");
        EXPECT_EQ(added[1]->data.ItemType, ItemType::Email);
        EXPECT_EQ(added[2]->data.ItemType, ItemType::Url);
        EXPECT_EQ(added[2]->data.URL, "www.two.example");
    }
}
