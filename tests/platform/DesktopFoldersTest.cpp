// The desktop's files without a desktop: where the program keeps its files, the autostart entry,
// and the bytes a second start hands over.
#include "TempHome.h"

#include "platform/xdg/AppFolders.h"
#include "platform/xdg/Autostart.h"
#include "platform/xdg/HandoverMessage.h"
#include "platform/xdg/NativeHostManifests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// Reads a whole file as bytes; a file that cannot be opened yields an empty string.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct AppFoldersTest : TempHome {
    // AppFolders paths end in a slash, so both helpers append one for the comparisons to match.
    std::string dataHome() const { return home(".local/share").string() + "/"; }
    std::string folder(const std::string& relative) const {
        // The folder is created before its path is returned, so the folders decide() inspects
        // really exist.
        fs::create_directories(root / relative);
        return (root / relative).string() + "/";
    }
};

// With no share/wendelmoor folder beside the program, data and resources both stay in the
// program's own folder, and the program counts as not installed.
TEST_F(AppFoldersTest, AProgramInAFolderOfItsOwnKeepsEverythingBesideItself) {
    const std::string program = folder("usb-stick/wendelmoor");
    const AppFolders folders = AppFolders::decide(program, dataHome());
    EXPECT_EQ(folders.data, program);
    EXPECT_EQ(folders.resources, program);
    EXPECT_FALSE(folders.installed());
}

TEST_F(AppFoldersTest, AnInstalledProgramReadsTheShareFolderAndKeepsCollectionsInTheDataHome) {
    // A writable prefix (in the user's home, or a program run as root) is an install all the same.
    const std::string program = folder("prefix/bin");
    folder("prefix/share/wendelmoor");
    const AppFolders folders = AppFolders::decide(program, dataHome());
    EXPECT_EQ(folders.resources, (root / "prefix/share/wendelmoor").string() + "/");
    EXPECT_EQ(folders.data, dataHome() + "wendelmoor/");
    EXPECT_TRUE(folders.installed());

    EXPECT_EQ(folders.makeDataFolder(), ""); // the first start makes the folders
    EXPECT_TRUE(fs::is_directory(dataHome() + "wendelmoor/Info"));
    EXPECT_EQ(folders.makeDataFolder(), ""); // and later starts find them
}

TEST_F(AppFoldersTest, AFolderThatCannotBeMadeIsNamedInTheError) {
    // A plain file at home/blocked keeps the data folder from being made. The aggregate's second
    // path is the data folder, as the error, which quotes its Info subfolder, shows.
    write(home("blocked"), std::string("a file where the folder should be"));
    const AppFolders folders{"/usr/share/wendelmoor/", home("blocked").string() + "/wendelmoor/"};
    EXPECT_THAT(folders.makeDataFolder(),
                HasSubstr("blocked/wendelmoor/Info/\" for your collections could not be made"));
}

struct AutostartTest : TempHome {};

TEST_F(AutostartTest, TheEntryIsWrittenStartingHiddenAndRemoved) {
    XdgAutostart autostart(folders().configHome, "/opt/wendel moor/bin/wendelmoor");
    EXPECT_FALSE(autostart.enabled());
    // setEnabled returns an empty string on success and an error text otherwise.
    EXPECT_EQ(autostart.setEnabled(true), "");
    EXPECT_TRUE(autostart.enabled());
    EXPECT_EQ(autostart.entryPath(), folders().configHome + "/autostart/org.wendelmoor.Wendelmoor.desktop");
    // The program path contains a space, so the written Exec line must quote it.
    EXPECT_THAT(read(autostart.entryPath()), HasSubstr("\nExec=\"/opt/wendel moor/bin/wendelmoor\" --hidden\n"));
    EXPECT_EQ(autostart.setEnabled(false), "");
    EXPECT_FALSE(autostart.enabled());
    EXPECT_EQ(autostart.setEnabled(false), ""); // removing a missing entry is no error
}

TEST_F(AutostartTest, ProgramPathsAreQuotedAsDesktopEntriesNeed) {
    struct Case {
        const char* program;
        const char* exec;
    };
    // A path with no special characters is written bare, and a space forces double quotes. % is
    // doubled in every case. Inside quotes, $ and " each get a backslash, and that backslash is
    // doubled again because the value is also read as an escaped string, which leaves two
    // backslashes in the file.
    for (const Case& c : {Case{"/usr/bin/wendelmoor", "Exec=/usr/bin/wendelmoor --hidden"},
                          Case{"/home/a b/wendelmoor", "Exec=\"/home/a b/wendelmoor\" --hidden"},
                          Case{"/x/100%/w", "Exec=\"/x/100%%/w\" --hidden"},
                          Case{"/x/$HOME\"/w", "Exec=\"/x/\\\\$HOME\\\\\"/w\" --hidden"}})
        EXPECT_THAT(XdgAutostart::entryText(c.program), HasSubstr(std::string("\n") + c.exec + "\n")) << c.program;
}

TEST_F(AutostartTest, AnUnwritableAutostartFolderIsAnError) {
    // A file named autostart where the folder should be makes writing the entry fail, and
    // enabled() then stays false.
    write(home(".config/autostart"), std::string("a file, not a folder"));
    XdgAutostart autostart(folders().configHome, "/usr/bin/wendelmoor");
    EXPECT_THAT(autostart.setEnabled(true), HasSubstr("could not be written"));
    EXPECT_FALSE(autostart.enabled());
}

struct BrowserConnectionTest : TempHome {
    // Writes a stub host script where the program's host would sit and returns its path. Calling
    // it again rewrites the same file.
    std::string host() const {
        write(root / "program/wendelmoor-host", std::string("#!/bin/sh\n"));
        return (root / "program/wendelmoor-host").string();
    }
};

// Only browsers with a folder in the home get a manifest. Firefox's manifest goes to
// .mozilla/native-messaging-hosts even when only .config/mozilla exists, and it names its
// extension in allowed_extensions. The Chromium-family manifests sit in each browser's
// NativeMessagingHosts and name a chrome-extension origin in allowed_origins.
TEST_F(BrowserConnectionTest, ManifestsGoToTheBrowsersTheUserHasAndNameTheHostAndTheExtension) {
    fs::create_directories(home(".config/mozilla/firefox")); // where newer versions keep their profiles
    fs::create_directories(home(".config/chromium/Default"));
    fs::create_directories(home(".config/BraveSoftware/Brave-Browser"));
    XdgBrowserConnection connection(folders(), host(), "/opt/wm/browser");
    const BrowserConnectionReport report = connection.connect();
    EXPECT_FALSE(report.failed) << report.text;
    const struct {
        const char* file;
        const char* allowed;
        const char* id;
    } written[] = {
        {".mozilla/native-messaging-hosts/org.wendelmoor.wendelmoor.json", "allowed_extensions", kFirefoxExtensionId},
        {".config/chromium/NativeMessagingHosts/org.wendelmoor.wendelmoor.json", "allowed_origins",
         "chrome-extension://glhncepifnhlhafddppbbgjlamlhafhi/"},
        {".config/BraveSoftware/Brave-Browser/NativeMessagingHosts/org.wendelmoor.wendelmoor.json", "allowed_origins",
         "chrome-extension://glhncepifnhlhafddppbbgjlamlhafhi/"},
    };
    for (const auto& w : written) {
        // Each manifest is parsed as JSON, so layout does not matter. Name, host path and the
        // stdio type are the same for every browser.
        const nlohmann::json manifest = nlohmann::json::parse(read(home(w.file).string()));
        EXPECT_EQ(manifest.at("name"), "org.wendelmoor.wendelmoor") << w.file;
        EXPECT_EQ(manifest.at("path"), host()) << w.file;
        EXPECT_EQ(manifest.at("type"), "stdio") << w.file;
        EXPECT_EQ(manifest.at(w.allowed), nlohmann::json::array({w.id})) << w.file;
        EXPECT_THAT(report.text, HasSubstr(home(w.file).string()));
    }
    // The report also quotes the path given as the connection's third constructor argument.
    EXPECT_THAT(report.text, HasSubstr("\"/opt/wm/browser\""));
    // Browsers never started get nothing; a second run writes the same files again.
    EXPECT_FALSE(fs::exists(home(".config/google-chrome")));
    EXPECT_FALSE(fs::exists(home(".config/mozilla/native-messaging-hosts")));
    // Connecting again rewrites the same files and gives a report with identical text.
    EXPECT_EQ(connection.connect().text, report.text);
}

TEST(NativeHostManifests, TheInstalledManifestsAreTheOnesTheProgramWrites) {
    for (const auto& [dialect, name] :
         {std::pair(ManifestDialect::Firefox, "firefox"), std::pair(ManifestDialect::Chromium, "chromium")}) {
        std::string installed = read(std::string(WENDELMOOR_SOURCE_DIR) + "/cmake/native-host-" + name + ".json.in");
        // The template placeholder @WENDELMOOR_HOST@ is 17 characters long and is replaced by a
        // host path. Both sides are then parsed, so content is compared and spacing and key order
        // are not.
        installed.replace(installed.find("@WENDELMOOR_HOST@"), 17, "/usr/bin/wendelmoor-host");
        EXPECT_EQ(nlohmann::json::parse(installed),
                  nlohmann::json::parse(hostManifestText(dialect, "/usr/bin/wendelmoor-host")))
            << name;
    }
}

TEST_F(BrowserConnectionTest, AMissingHostNoBrowserAndAFolderInTheWayAreSaid) {
    // No stub has been written yet, so the host path names nothing. The connection reports this
    // and writes nothing, even though .mozilla exists.
    XdgBrowserConnection noHost(folders(), (root / "program/wendelmoor-host").string(), "/opt/wm/browser");
    fs::create_directories(home(".mozilla"));
    EXPECT_THAT(noHost.connect().text, HasSubstr("is missing beside the program"));
    EXPECT_FALSE(fs::exists(home(".mozilla/native-messaging-hosts")));

    fs::remove_all(home(".mozilla"));
    // host() writes the stub now. With .mozilla removed, no browser folder remains, and that
    // counts as a failure.
    XdgBrowserConnection connection(folders(), host(), "/opt/wm/browser");
    const BrowserConnectionReport nothing = connection.connect();
    EXPECT_TRUE(nothing.failed);
    EXPECT_THAT(nothing.text, HasSubstr("No Firefox or Chromium-family browser has been started"));

    // A file where Firefox's manifest folder belongs fails only that browser. The report lists it
    // among the failures, while Vivaldi's manifest is still written.
    write(home(".mozilla/native-messaging-hosts"), std::string("a file, not a folder"));
    fs::create_directories(home(".config/vivaldi"));
    const BrowserConnectionReport partly = connection.connect();
    EXPECT_TRUE(partly.failed);
    EXPECT_THAT(partly.text,
                HasSubstr("could not be written:\n• Firefox: " + home(".mozilla/native-messaging-hosts").string()));
    EXPECT_TRUE(fs::exists(home(".config/vivaldi/NativeMessagingHosts/org.wendelmoor.wendelmoor.json")));
}

TEST(HandoverMessageTest, RequestsTravelWithTheirArgumentsUnchanged) {
    // Arguments with spaces, a percent sign, non-ASCII letters, a newline and an empty one check
    // that encoding round-trips every byte.
    const std::vector<HandoverRequest> requests = {
        {"show", ""}, {"open", "/home/u/My Links/ä 100%.goto"}, {"import", "/tmp/line\nbreak.html"}};
    const std::string bytes = writeHandover(requests);
    EXPECT_TRUE(handoverComplete(bytes));
    // Without its final byte the message counts as incomplete, which lets a reader tell when it
    // has received the whole message.
    EXPECT_FALSE(handoverComplete(bytes.substr(0, bytes.size() - 1)));
    EXPECT_EQ(readHandover(bytes), requests);
    EXPECT_EQ(readHandover(writeHandover({})), std::vector<HandoverRequest>{});
    EXPECT_EQ(handoverKindOf("open"), HandoverKind::Notice);
    EXPECT_EQ(handoverKindOf("ask"), HandoverKind::Question);
    EXPECT_EQ(handoverKindOf("frobnicate"), HandoverKind::Unknown);
}

TEST(HandoverMessageTest, RepliesTravelWithTheirTextsUnchangedAndOthersAreRefused) {
    // Each reply is written as a single line whose only newline is the last byte, and reading it
    // back without that newline gives an equal reply.
    for (const HandoverReply& reply :
         {HandoverReply{}, HandoverReply{HandoverReply::Kind::Answer, "{\"a\": \"b c\"}\n"},
          HandoverReply{HandoverReply::Kind::Answer, ""},
          HandoverReply{HandoverReply::Kind::Refused, "The request \"x\" is not known."}}) {
        const std::string line = writeHandoverReply(reply);
        ASSERT_EQ(line.back(), '\n');
        EXPECT_EQ(line.find('\n'), line.size() - 1);
        EXPECT_EQ(readHandoverReply(std::string_view(line).substr(0, line.size() - 1)), reply);
    }
    // Empty lines, wrong case, a trailing space, extra or unknown words and a broken escape must
    // all throw HandoverError.
    for (const char* line : {"", "OK", "ok ", "answer", "answer a b", "maybe x", "refused %zz"})
        EXPECT_THROW(readHandoverReply(line), HandoverError) << line;
}

TEST(HandoverMessageTest, MalformedMessagesAreRefusedWithAReason) {
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // The first two messages lack the wendelmoor-handover header, and version 1 counts as another
    // version. A message without the closing blank line ended early, an empty or upper-case verb
    // is invalid, and a raw space in an argument must be percent-encoded. %4 and %zz are broken
    // escapes, and a body of kMaxHandoverBytes letters on its own exceeds the limit.
    const Case cases[] = {
        {"", "does not come from this program"},
        {"GET / HTTP/1.0\r\n\r\n", "does not come from this program"},
        {"wendelmoor-handover 1\nshow\n\n", "another version"},
        {"wendelmoor-handover 2\nshow\n", "ended early"},
        {"wendelmoor-handover 2\n\n\n", "no valid verb"},
        {"wendelmoor-handover 2\nSHOW\n\n", "no valid verb"},
        {"wendelmoor-handover 2\nopen /a b\n\n", "should be encoded"},
        {"wendelmoor-handover 2\nopen %4\n\n", "broken \"%\" escape"},
        {"wendelmoor-handover 2\nopen %zz\n\n", "broken \"%\" escape"},
        {"wendelmoor-handover 2\n" + std::string(kMaxHandoverBytes, 'a') + "\n\n", "too long"},
    };
    for (const Case& c : cases) {
        try {
            readHandover(c.bytes);
            ADD_FAILURE() << "accepted: " << c.bytes.substr(0, 40);
        } catch (const HandoverError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.reason)) << c.bytes.substr(0, 40);
        }
    }
}

} // namespace
