/*
 * These tests cover checkTargetOf, which turns a link item into the question a health check asks:
 * a web address with its host, a path question, or nothing to check. A table test runs every case
 * and compares kind and key, and also host and malformedness for web targets only. A second test
 * looks inside the path question at the path, the working folder and what the path must be.
 */
#include "health/CheckTarget.h"

#include "collection/ItemType.h"

#include <gtest/gtest.h>

namespace {

// Sets only the type, the address and the working folder, which is empty unless given; the other
// LinkItem fields keep their defaults.
LinkItem item(std::int32_t type, const std::string& url, const std::string& dir = {}) {
    LinkItem i;
    i.ItemType = type;
    i.URL = url;
    i.Dir = dir;
    return i;
}

// Host and malformed have defaults, so rows for paths and unchecked items give only their kind and
// key.
struct TargetCase {
    const char* what;
    LinkItem item;
    CheckKind kind;
    std::string key;
    std::string host = {};
    // The target's malformed field is text, and rows compare only whether it holds any; the
    // wording of the reason is checked in LinkCheckRunTest.
    bool malformed = false;
};

TEST(CheckTarget, EachItemTypeIsCheckedTheWayItOpens) {
    using namespace ItemType;
    // The keys show the rules: a web key is the trimmed address, with https added when there is no
    // scheme; path keys start with "path:", "program:" or "document:"; " in <folder>" is added
    // only for a relative name. The host is lowercased, loses user, password and port, and keeps
    // its brackets for IPv6. A file: address becomes its path, with %20 read as a space and a
    // localhost host dropped. A malformed address stays Web and keeps its key.
    const TargetCase cases[] = {
        {"an https address", item(Url, " https://Example.ORG/a b "), CheckKind::Web, "https://Example.ORG/a b",
         "example.org"},
        {"user and port", item(Url, "http://me:pw@Host.example:8080/x"), CheckKind::Web,
         "http://me:pw@Host.example:8080/x", "host.example"},
        {"IPv6 host", item(Url, "http://[::1]:8080/"), CheckKind::Web, "http://[::1]:8080/", "[::1]"},
        {"no scheme opens as https", item(Url, "www.example.org/news"), CheckKind::Web, "https://www.example.org/news",
         "www.example.org"},
        {"an absolute path in a URL item", item(Url, "/home/me/page.html"), CheckKind::Path, "path:/home/me/page.html"},
        {"a file: address", item(Url, "file:///home/me/a%20b.html"), CheckKind::Path, "path:/home/me/a b.html"},
        {"a file: address on localhost", item(SavedPage, "file://localhost/tmp/x"), CheckKind::Path, "path:/tmp/x"},
        {"ftp is not looked at", item(Url, "ftp://ftp.example.org/"), CheckKind::None, ""},
        {"javascript is not looked at", item(Url, "javascript:alert(1)"), CheckKind::None, ""},
        {"an empty address", item(Url, "   "), CheckKind::None, ""},
        {"a folder", item(Folder, "/srv/share"), CheckKind::Path, "path:/srv/share"},
        {"a relative file in its working folder", item(File, "notes.txt", "/home/me"), CheckKind::Path,
         "path:notes.txt in /home/me"},
        {"a program by name", item(Application, "gimp", "/tmp"), CheckKind::Path, "program:gimp in /tmp"},
        {"a program by path ignores the working folder", item(Application, "/usr/bin/gimp", "/tmp"), CheckKind::Path,
         "program:/usr/bin/gimp"},
        {"a print job", item(PrintJob, "/home/me/report.pdf"), CheckKind::Path, "document:/home/me/report.pdf"},
        {"a web address in a file item", item(File, "https://example.org/report.pdf"), CheckKind::Web,
         "https://example.org/report.pdf", "example.org"},
        {"an old Windows path", item(File, "C:\\Docs\\a.doc"), CheckKind::Path, "path:C:\\Docs\\a.doc"},
        {"no host", item(Url, "http:///path"), CheckKind::Web, "http:///path", "", true},
        {"no slashes", item(Url, "https:example.org"), CheckKind::Web, "https:example.org", "", true},
        {"a space in the host", item(Url, "http://exa mple.org/"), CheckKind::Web, "http://exa mple.org/",
         "exa mple.org", true},
        {"a port that is no number", item(Url, "http://example.org:80a/"), CheckKind::Web, "http://example.org:80a/",
         "example.org", true},
        {"a port out of range", item(Url, "http://example.org:70000/"), CheckKind::Web, "http://example.org:70000/",
         "example.org", true},
        {"a control character", item(Url, "http://example.org/\x01"), CheckKind::Web, "http://example.org/\x01",
         "example.org", true},
        {"a note", item(Note, "https://example.org/"), CheckKind::None, ""},
        {"a web search", item(GoogleSearch, "https://example.org/"), CheckKind::None, ""},
        {"an e-mail", item(Email, "me@example.org"), CheckKind::None, ""},
        {"a group", item(Group, "https://example.org/"), CheckKind::None, ""},
    };
    for (const TargetCase& c : cases) {
        const CheckTarget t = checkTargetOf(c.item);
        EXPECT_EQ(t.kind, c.kind) << c.what;
        EXPECT_EQ(t.key, c.key) << c.what;
        // Host and malformed are compared only for Web rows, because the other rows give no host.
        if (c.kind == CheckKind::Web) {
            EXPECT_EQ(t.host, c.host) << c.what;
            EXPECT_EQ(!t.malformed.empty(), c.malformed) << c.what << ": " << t.malformed;
        }
    }
}

// A relative program path keeps its working folder. A print job drops any working folder, as the
// "/ignored" case shows. Folders only need to exist.
TEST(CheckTarget, APathQuestionSaysWhatTheItemNeedsAndWhereARelativePathStarts) {
    const CheckTarget program = checkTargetOf(item(ItemType::Application, "bin/run", "/opt/tool"));
    EXPECT_EQ(program.path.path, "bin/run");
    EXPECT_EQ(program.path.workingFolder, "/opt/tool");
    EXPECT_EQ(program.path.need, PathNeed::Program);
    EXPECT_EQ(checkTargetOf(item(ItemType::PrintJob, "a.pdf", "/ignored")).path.workingFolder, "");
    EXPECT_EQ(checkTargetOf(item(ItemType::PrintJob, "a.pdf")).path.need, PathNeed::Document);
    EXPECT_EQ(checkTargetOf(item(ItemType::Folder, "/srv")).path.need, PathNeed::Exists);
}

} // namespace
