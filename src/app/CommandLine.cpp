/*
 * Parses the command line with QCommandLineParser before the application object exists and turns
 * it into a CommandLineOutcome. The program's own options are declared together with Qt's own,
 * which are accepted but hidden from the help. The outcome carries help or version text, a usage
 * error with status 2, or a start request. In a start request every file is made absolute and
 * checked: the bookmark file must be a file, and the collection must exist and not be a folder.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// Status 2 for any usage error, whether it comes from the parser or from requestFrom.
constexpr int kUsageError = 2;

// The options are constants in the file because the same objects are both added to the parser and
// passed to isSet.
const QCommandLineOption kHidden(QStringLiteral("hidden"),
                                 QStringLiteral("Start in the notification area without showing the window."));

const QCommandLineOption kImport(QStringLiteral("import"),
                                 QStringLiteral("Import the bookmarks of FILE (an HTML bookmark file, a Firefox "
                                                "places.sqlite or a Chromium Bookmarks file) into the collection."),
                                 QStringLiteral("FILE"));
const QCommandLineOption kExport(QStringLiteral("export"),
                                 QStringLiteral("Write the collection as last saved to FILE as an HTML bookmark file, "
                                                "then end; needs no display."),
                                 QStringLiteral("FILE"));

const QCommandLineOption
    kCheckLinks(QStringLiteral("check-links"),
                QStringLiteral("Check the links of the collection (FILE.goto, else \"links.goto\"), "
                               "write one line per link to standard output, then end; needs no "
                               "display. Exit status 1 when a link is dead, moved or missing."));

// Qt's own options (the platform, the display, the style…), which QApplication reads: accepted here
// and left alone, but not listed in the help.
QList<QCommandLineOption> qtOptions() {
    QList<QCommandLineOption> list;
    // Without these, parse() would reject a Qt option as unknown; the first list takes a value and
    // the second list does not.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "geometry", "qwindowgeometry",
          "qwindowtitle", "qwindowicon", "style", "stylesheet", "session", "name", "title", "visual"})
        list.append(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("value")));
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        list.append(QCommandLineOption(QString::fromLatin1(name)));
    for (QCommandLineOption& option : list)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return list;
}

void options(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Wendelmoor, an organiser for links and small actions."));
    // With this mode "-platform xcb" is read like "--platform xcb", so single-dash words are not
    // split into short options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions); // Qt's "-platform"
    parser.addOption(kHidden);
    parser.addOption(kImport);
    parser.addOption(kExport);
    parser.addOption(kCheckLinks);
    parser.addOptions(qtOptions());
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The collection to open instead of \"links.goto\"."),
                                 QStringLiteral("[FILE.goto]"));
}

// Fills the request from the parsed options; an error text when they do not make one.
QString requestFrom(const QCommandLineParser& parser, StartRequest& request) {
    request.hidden = parser.isSet(kHidden);
    if (parser.isSet(kImport)) {
        const QFileInfo file(parser.value(kImport));
        // The bookmark file must already be a file, and is made absolute against the current
        // folder.
        if (!file.isFile())
            return QStringLiteral("The bookmark file \"%1\" does not exist.").arg(parser.value(kImport));
        request.importFile = file.absoluteFilePath();
    }
    if (parser.isSet(kExport))
        request.exportFile = QFileInfo(parser.value(kExport)).absoluteFilePath();
    request.checkLinks = parser.isSet(kCheckLinks);
    // --check-links with either bookmark option is a usage error.
    if (request.checkLinks && (parser.isSet(kImport) || parser.isSet(kExport)))
        return QStringLiteral("--check-links cannot be given with --import or --export.");
    const QStringList files = parser.positionalArguments();
    // Two positional files give "2 files were given"; with none, request.collection is left as it
    // was.
    if (files.size() > 1)
        return QStringLiteral("Only one collection can be opened; %1 files were given.").arg(files.size());
    if (!files.isEmpty()) {
        const QFileInfo file(files.front());
        // A missing path and a folder get different messages, so the user is told which one is
        // wrong.
        if (!file.exists())
            return QStringLiteral("The collection \"%1\" does not exist.").arg(files.front());
        if (file.isDir())
            return QStringLiteral("\"%1\" is a folder, not a collection file.").arg(files.front());
        request.collection = file.absoluteFilePath();
    }
    return {};
}

CommandLineOutcome usageError(const QString& text) {
    CommandLineOutcome outcome;
    outcome.exitStatus = kUsageError;
    outcome.error = QStringLiteral("wendelmoor: %1\nTry \"wendelmoor --help\" for more information.\n").arg(text);
    return outcome;
}

} // namespace

CommandLineOutcome parseCommandLine(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    options(parser);
    // The help and version options are added after the program's own, so they are listed after
    // them in the help text.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption showVersion = parser.addVersionOption();
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    CommandLineOutcome outcome;
    // "help-all" is checked by name because addHelpOption() adds it beside "help" and returns only
    // the "help" option.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Parsed before the application exists, the help cannot know the program's name by itself.
        outcome.output = parser.helpText();
        // Qt's help begins "Usage: NAME …", so the text between the first space and the next one
        // is replaced. In "Usage: x [options]", name is 7, the next space is at 8, and one
        // character gives way to "wendelmoor".
        const qsizetype name = outcome.output.indexOf(QLatin1Char(' ')) + 1;
        outcome.output.replace(name, outcome.output.indexOf(QLatin1Char(' '), name) - name,
                               QStringLiteral("wendelmoor"));
        return outcome;
    }
    if (parser.isSet(showVersion)) {
        outcome.output = QStringLiteral("Wendelmoor %1\n").arg(version);
        return outcome;
    }
    // Any error text from requestFrom becomes a usage error, even if part of the request was
    // already filled.
    if (const QString error = requestFrom(parser, outcome.request); !error.isEmpty())
        return usageError(error);
    // start is set only here, after help, version and every check have passed.
    outcome.start = true;
    return outcome;
}
