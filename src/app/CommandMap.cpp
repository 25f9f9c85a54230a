/*
 * Holds the window's menus, shortcuts and buttons as constant tables and answers questions about
 * them. kCommands lists every menu entry in menu order. kRuntime and kLate add keys by handler
 * name, and resolvedShortcuts lays them over the designed keys, with later tables winning, then
 * strips any key that an earlier entry in menu order already holds. The button tables reach into
 * the menu through their handler or tipFrom, and tipHandlerOf picks between the two for a tip.
 * undoStepName and entryPath derive names from entry fields only, and no function here changes a
 * table.
 */
#include "CommandMap.h"

#include <set>

namespace {

using K = CommandEntry;
// Hidden fills CommandEntry's fifth positional field, visible, so an entry written with it gets
// visible false. It serves only as a readable spelling of false there. The later positional fields
// are kind, checkable and shownKey, in that order, so an entry such as "Use Embedded Browser"
// reads as invisible, an Action and checkable.
constexpr bool Hidden = false;

// clang-format off
constexpr CommandEntry kCommands[] = {
    {"", "File", "", "", true, K::Submenu},
    {"File", "Open", "Open2Click", "Ctrl+O"},
    {"File", "Save", "Save_mp_Click", "Ctrl+S"},
    {"File", "Save As", "SaveAs_mp_Click", ""},
    {"File", "", "", "", true, K::Separator},
    {"File", "Import Bookmarks…", "ImportBookmarks1Click", ""},
    {"File", "Export Bookmarks…", "ExportBookmarks1Click", ""},
    {"File", "Restore Backup…", "RestoreBackup1Click", ""},
    {"File", "", "", "", true, K::Separator},
    {"File", "Quit", "Exit_mpClick", ""},

    {"", "Edit", "", "", true, K::Submenu},
    {"Edit", "Undo", "Undo1Click", "Ctrl+Z"},
    {"Edit", "Redo", "Redo1Click", "Ctrl+Y"},
    {"Edit", "", "", "", true, K::Separator},
    {"Edit", "Cut", "CutLink_mpClick", "", true, K::Action, false, "Ctrl+X"},
    {"Edit", "Copy", "CopyLink_mpClick", "", true, K::Action, false, "Ctrl+C"},
    {"Edit", "Copy URL", "CopyURL1Click", ""},
    {"Edit", "Clone Items", "CloneItems1Click", "Ctrl+Alt+C"},
    {"Edit", "Paste", "PasteLink_mpClick", "", true, K::Action, false, "Ctrl+V"},
    {"Edit", "", "", "", true, K::Separator},
    {"Edit", "Delete Items", "DeleteLink_mpClick", "Ctrl+D"},
    {"Edit", "", "", "", true, K::Separator},
    {"Edit", "Find…", "Find1Click", "Ctrl+F"},
    {"Edit", "Save Page", "SavePage1Click", "", Hidden},

    {"", "View", "", "", true, K::Submenu},
    {"View", "Layouts", "", "", Hidden, K::Submenu},
    {"View/Layouts", "Normal", "Normal1Click", ""},
    {"View/Layouts", "Note Edit", "NoteEdit1Click", ""},
    {"View/Layouts", "Outliner", "Outliner1Click", ""},
    {"View", "Skins", "", "", true, K::Submenu},
    {"View/Skins", "Orange", "Orange1Click", ""},
    {"View/Skins", "Chrome_White", "ChromeWhite1Click", ""},
    {"View/Skins", "VitaminC", "VitaminC1Click", ""},
    {"View/Skins", "White_Pink", "WhitePink1Click", ""},
    {"View/Skins", "Pastel_Blue", "PastelBlue1Click", ""},
    {"View/Skins", "XP_Colors", "XPColors1Click", ""},
    {"View/Skins", "Pastel_Green", "PastelGreen1Click", ""},
    {"View/Skins", "Default_blue", "Defaultblue1Click", ""},
    {"View", "Bookmarks", "", "", true, K::Submenu},
    {"View/Bookmarks", "Group", "GetBookmarks1Click", ""},
    {"View/Bookmarks", "ABC DEF", "", "", true, K::Submenu},
    {"View/Bookmarks/ABC DEF", "A", "A1Click", ""},
    {"View/Bookmarks/ABC DEF", "B", "B1Click", ""},
    {"View/Bookmarks/ABC DEF", "C", "C1Click", ""},
    {"View/Bookmarks/ABC DEF", "D", "D1Click", ""},
    {"View/Bookmarks/ABC DEF", "E", "E1Click", ""},
    {"View/Bookmarks/ABC DEF", "F", "F1Click", ""},
    {"View/Bookmarks", "GHI JKL MNO", "", "", true, K::Submenu},
    {"View/Bookmarks/GHI JKL MNO", "G", "G1Click", ""},
    {"View/Bookmarks/GHI JKL MNO", "H", "H1Click", ""},
    {"View/Bookmarks/GHI JKL MNO", "I", "I1Click", ""},
    {"View/Bookmarks/GHI JKL MNO", "J", "J1Click", ""},
    {"View/Bookmarks/GHI JKL MNO", "K", "K1Click", ""},
    {"View/Bookmarks/GHI JKL MNO", "L", "L1Click", ""},
    {"View/Bookmarks/GHI JKL MNO", "M", "M1Click", ""},
    {"View/Bookmarks/GHI JKL MNO", "N", "N8Click", ""},
    {"View/Bookmarks/GHI JKL MNO", "O", "O1Click", ""},
    {"View/Bookmarks", "PQRS TUV WXYZ", "", "", true, K::Submenu},
    {"View/Bookmarks/PQRS TUV WXYZ", "P", "P1Click", ""},
    {"View/Bookmarks/PQRS TUV WXYZ", "Q", "Q1Click", ""},
    {"View/Bookmarks/PQRS TUV WXYZ", "R", "R1Click", ""},
    {"View/Bookmarks/PQRS TUV WXYZ", "S", "S1Click", ""},
    {"View/Bookmarks/PQRS TUV WXYZ", "T", "T1Click", ""},
    {"View/Bookmarks/PQRS TUV WXYZ", "U", "U1Click", ""},
    {"View/Bookmarks/PQRS TUV WXYZ", "V", "V1Click", ""},
    {"View/Bookmarks/PQRS TUV WXYZ", "W", "W1Click", ""},
    {"View/Bookmarks/PQRS TUV WXYZ", "X", "X1Click", ""},
    {"View/Bookmarks/PQRS TUV WXYZ", "Y", "Y1Click", ""},
    {"View/Bookmarks/PQRS TUV WXYZ", "Z", "Z1Click", ""},
    {"View", "", "", "", true, K::Separator},
    {"View", "Use Embedded Browser", "UseEmbeddedBrowser1Click", "F12", Hidden, K::Action, true},
    {"View", "AutoView In Browser", "AutoView1Click", "", Hidden, K::Action, true},
    {"View", "Use MS IE Browser", "UseMSIEBrowser1Click", "", true, K::Action, true},
    {"View", "Escape Command", "EscapeCommand1Click", ""},
    {"View", "Notes", "Notes1Click", "F8", true, K::Action, true},

    {"", "Insert", "", "", true, K::Submenu},
    {"Insert", "Add Root Item", "AddRootLink_mpClick", "Ctrl+Alt+R"},
    {"Insert", "Add Item", "AddChildLink_mpClick", "Ctrl+N"},
    {"Insert", "Add Item Right", "AddItemRight1Click", "Ctrl+R"},
    {"Insert", "Add Item Left", "AddItemLeft1Click", "Ctrl+L"},
    {"Insert", "Add Item Before", "InsertLinkBefore_mpClick", ""},
    {"Insert", "", "", "", true, K::Separator},
    {"Insert", "Insert Group Item", "InsertGroup1Click", ""},
    {"Insert", "Insert URL Item", "InsertURL1Click", ""},
    {"Insert", "Insert Folder Item", "InsertFolder1Click", ""},
    {"Insert", "Insert File Item", "InsertFile1Click", ""},
    {"Insert", "Insert Application Item", "InsertApplicationItem1Click", ""},
    {"Insert", "Insert Email  Item", "InsertEmailItem1Click", ""},
    {"Insert", "Insert Print Item", "InsertPrintItem1Click", ""},
    {"Insert", "Insert Info Item", "InsertInfoItem1Click", ""},
    {"Insert", "Insert Warning Item", "InsertWarningItem1Click", ""},
    {"Insert", "Insert Google Search Item", "InsertGoogleSearch1Click", ""},

    {"", "Item", "", "", true, K::Submenu},
    {"Item", "Show Item Info", "Props_mpClick", ""},
    {"Item", "Show Levels", "", "", true, K::Submenu},
    {"Item/Show Levels", "Level 1", "Level11Click", ""},
    {"Item/Show Levels", "Level 2", "Level21Click", ""},
    {"Item/Show Levels", "Level 3", "Level31Click", ""},
    {"Item/Show Levels", "Level 4", "Level41Click", ""},
    {"Item/Show Levels", "Level 5", "Level51Click", ""},
    {"Item/Show Levels", "Level 6", "Level61Click", ""},
    {"Item/Show Levels", "Level 7", "Level71Click", ""},
    {"Item/Show Levels", "Level 8", "Level81Click", ""},
    {"Item/Show Levels", "Level 9", "Level91Click", ""},
    {"Item/Show Levels", "All Levels", "AllLevels1Click", ""},
    {"Item", "Move Items", "", "", true, K::Submenu},
    {"Item/Move Items", "Up", "Up1Click", ""},
    {"Item/Move Items", "Down", "Down1Click", ""},
    {"Item/Move Items", "Left", "Left1Click", ""},
    {"Item/Move Items", "Right", "Right1Click", ""},
    {"Item", "Show Sub-Items", "", "", true, K::Submenu},
    {"Item/Show Sub-Items", "Expand All", "ExpandAll_mpClick", "F5"},
    {"Item/Show Sub-Items", "Collapse All", "CollapseAll_mpClick", "F6"},
    {"Item/Show Sub-Items", "Hide", "Hide1Click", "Ctrl+H"},
    {"Item/Show Sub-Items", "Expand", "Expand1Click", "Ctrl+E"},
    {"Item/Show Sub-Items", "All subs", "Allsubs1Click", "Ctrl+G"},
    {"Item/Show Sub-Items", "Toggle", "oggle1Click", ""},
    {"Item/Show Sub-Items", "1 Level Only", "", "Ctrl+J"},  // inert: the key does nothing
    {"Item", "Group Items", "GroupItems1Click", "Ctrl+Alt+G"},
    {"Item", "Import Items", "", "", true, K::Submenu},
    {"Item/Import Items", "Add Active Links", "AddActiveLinks1Click", "F2"},
    {"Item/Import Items", "Add Link From Clipboard", "AddLinkFromClipboard_mpClick", "Ctrl+Alt+N"},
    {"Item/Import Items", "Get All Links", "GetAllLinks1Click", ""},
    {"Item/Import Items", "Get Local File Link", "", "", true, K::Submenu},
    {"Item/Import Items", "Insert Link After", "InsertLinkAfter_mpClick", "", Hidden},
    {"Item", "Set Item Type", "", "", true, K::Submenu},
    {"Item/Set Item Type", "Group Folder", "GroupFolder1Click", ""},
    {"Item/Set Item Type", "URL", "URL1Click", ""},
    {"Item/Set Item Type", "Folder", "Folder1Click", ""},
    {"Item/Set Item Type", "File", "File1Click", ""},
    {"Item/Set Item Type", "Appllication", "Application1Click", ""},
    {"Item/Set Item Type", "Google Search", "GoogleSearch1Click", ""},
    {"Item/Set Item Type", "Saved Page", "SavedPage1Click", ""},
    {"Item/Set Item Type", "Email", "Email1Click", ""},
    {"Item/Set Item Type", "Note", "Note1Click", ""},
    {"Item/Set Item Type", "Print Job", "PrintJob1Click", ""},
    {"Item/Set Item Type", "Warning", "Warning1Click", ""},
    {"Item/Set Item Type", "AutoFill", "AutoFill1Click", ""},
    {"Item", "Goto", "", "", true, K::Submenu},
    {"Item/Goto", "Goto First", "GotoFirst_mpClick", ""},
    {"Item/Goto", "Goto Previous", "GotoPrevious1Click", ""},
    {"Item/Goto", "Goto Previous Sibling", "GotoPreviousSibling_mpClick", ""},
    {"Item/Goto", "Goto Next", "GotoNext_mpClick", ""},
    {"Item/Goto", "Goto Next Sibling", "GotoNextSibling_mpClick", ""},
    {"Item/Goto", "Goto Last", "GotoLast_mpClick", ""},
    {"Item", "Selection", "", "", true, K::Submenu},
    {"Item/Selection", "All", "SelectAll_mpClick", ""},
    {"Item/Selection", "All Visible", "SelectAllVisible_mpClick", ""},
    {"Item/Selection", "Unselect All", "UnselectAll_mpClick", ""},
    {"Item/Selection", "Invert", "Invert1Click", ""},
    {"Item", "Save Note", "SaveNote1Click", "F3"},

    {"", "Format", "", "", Hidden, K::Submenu},
    {"Format", "Font", "", "", true, K::Submenu},
    {"Format/Font", "Arial", "Arial1Click", ""},
    {"Format/Font", "Courier New", "CourierNew1Click", ""},
    {"Format/Font", "Tahoma", "ahoma1Click", ""},
    {"Format/Font", "Times New Roman", "imesNewRoman1Click", ""},
    {"Format/Font", "Verdana", "Verdana1Click", ""},
    {"Format", "Style", "", "", true, K::Submenu},
    {"Format/Style", "Bold", "Bold1Click", "Ctrl+B"},
    {"Format/Style", "Italic", "Italic1Click", "Ctrl+I"},
    {"Format/Style", "Underline", "Underline1Click", "Ctrl+U"},
    {"Format/Style", "Superscript", "Superscript1Click", "", Hidden},
    {"Format/Style", "Subscript", "Subscript1Click", "", Hidden},
    {"Format", "Size", "", "", true, K::Submenu},
    {"Format/Size", "Size #1", "Size11Click", ""},
    {"Format/Size", "Size #2", "Size21Click", ""},
    {"Format/Size", "Size #3", "Size31Click", ""},
    {"Format/Size", "Size #4", "Size41Click", ""},
    {"Format/Size", "Size #5", "Size51Click", ""},
    {"Format/Size", "Size #6", "Size61Click", ""},
    {"Format", "Color", "", "", true, K::Submenu},
    {"Format/Color", "Black", "Black1Click", ""},
    {"Format/Color", "Dk Blue", "DkBlue1Click", ""},
    {"Format/Color", "Dk Green", "DkGreen1Click", ""},
    {"Format/Color", "Dk Red", "DkRed1Click", ""},
    {"Format/Color", "Dk Magenta", "DkMagenta1Click", ""},
    {"Format/Color", "Dk Yellow", "DkYellow1Click", ""},
    {"Format/Color", "Dk Gray", "DkGray1Click", ""},
    {"Format/Color", "Lt Gray", "LtGray1Click", ""},
    {"Format/Color", "Blue", "Blue1Click", ""},
    {"Format/Color", "Green", "Green1Click", ""},
    {"Format/Color", "Red", "Red1Click", ""},
    {"Format/Color", "Magenta", "Magenta1Click", ""},
    {"Format/Color", "Yellow", "Yellow1Click", ""},
    {"Format/Color", "White", "White1Click", ""},
    {"Format", "Back Color", "", "", true, K::Submenu},
    {"Format/Back Color", "Black", "Black2Click", ""},
    {"Format/Back Color", "Dk Blue", "DkBlue2Click", ""},
    {"Format/Back Color", "Dk Green", "DkGreen2Click", ""},
    {"Format/Back Color", "Dk Red", "DkRed2Click", ""},
    {"Format/Back Color", "Dk Magenta", "DkMagenta2Click", ""},
    {"Format/Back Color", "Dk Yellow", "DkYellow2Click", ""},
    {"Format/Back Color", "Dk Gray", "DkGray2Click", ""},
    {"Format/Back Color", "Lt Gray", "LtGray2Click", ""},
    {"Format/Back Color", "Blue", "Blue2Click", ""},
    {"Format/Back Color", "Green", "Green2Click", ""},
    {"Format/Back Color", "Red", "Red2Click", ""},
    {"Format/Back Color", "Magenta", "Magenta2Click", ""},
    {"Format/Back Color", "Yellow", "Yellow2Click", ""},
    {"Format/Back Color", "White", "White2Click", ""},
    {"Format", "Block", "", "", true, K::Submenu},
    {"Format/Block", "Left", "Left2Click", ""},
    {"Format/Block", "Center", "Center1Click", ""},
    {"Format/Block", "Right", "Right2Click", ""},
    {"Format/Block", "Full", "Full1Click", ""},
    {"Format/Block", "Justify None", "JustifyNone1Click", ""},
    {"Format/Block", "Paragraph", "Paragraph1Click", "", Hidden},
    {"Format/Block", "Blockquote", "Blockquote1Click", "", Hidden},
    {"Format", "Headings", "", "", Hidden, K::Submenu},
    {"Format/Headings", "Heading 1", "Heading11Click", ""},
    {"Format/Headings", "Heading 2", "Heading21Click", ""},
    {"Format/Headings", "Heading 3", "Heading31Click", ""},
    {"Format", "Break", "Break1Click", "", Hidden},
    {"Format", "Hyperlink", "Hyperlink1Click", ""},
    {"Format", "Unlink", "Unlink1Click", ""},
    {"Format", "Comment", "Comment1Click", "", Hidden},
    {"Format", "Horizontal Line", "HorizontalLine1Click", ""},
    {"Format", "Line Break", "LineBreak1Click", ""},

    {"", "Actions", "", "", true, K::Submenu},
    {"Actions", "Launch", "Browse_mp_Click", "F9"},
    {"Actions", "Launch Set", "", "", true, K::Submenu},
    {"Actions/Launch Set", "Set #1", "BrowseSet1_mClick", ""},
    {"Actions/Launch Set", "Set #2", "BrowseSet2_mClick", ""},
    {"Actions/Launch Set", "Set #3", "BrowseSet3_mClick", ""},
    {"Actions/Launch Set", "Set #4", "BrowseSet4_mClick", ""},
    {"Actions", "Browse Note", "BrowseIn1_mp_Click", "F4"},
    {"Actions", "Go", "", "", Hidden, K::Submenu},
    {"Actions/Go", "Browse Next", "BrowseNext_mpClick", "Ctrl+F9"},
    {"Actions/Go", "Browse In Default Browser", "BrowseInDefaultBrowser1Click", "Shift+F9"},
    {"Actions/Go", "Browse Next Internaly", "BrowseNextInternaly_mpClick", ""},
    {"Actions/Go", "Browse Previous Internaly", "BrowsePreviousInternaly_mpClick", ""},
    {"Actions", "Browser", "", "", true, K::Submenu},
    {"Actions/Browser", "Open All Links", "OpenAllLinks1Click", ""},

    {"", "Service", "", "", true, K::Submenu},
    {"Service", "Delete Temporary Internet Files", "mp_DeleteTemporaryInternetFilesClick", ""},
    {"Service", "Check Links…", "CheckLinks1Click", ""},
    {"Service", "Bookmarklets", "", "", Hidden, K::Submenu},
    {"Service/Bookmarklets", "All Links", "AllLinks1Click", ""},
    {"Service", "Email Items", "EmailItems1Click", ""},
    {"Service", "Render", "Render1Click", "", Hidden},
    {"Service", "", "", "", true, K::Separator},
    {"Service", "Google Search", "GoogleSearch2Click", ""},
    {"Service", "Internet Explorer", "InternetExplorer1Click", ""},
    {"Service", "Windows Explorer", "WindowsExplorer1Click", ""},
    {"Service", "", "", "", true, K::Separator},
    {"Service", "Start With the Desktop", "StartWithTheDesktop1Click", "", true, K::Action, true},
    {"Service", "Connect Browsers…", "ConnectBrowsers1Click", ""},
    {"Service", "Quick Launcher Key…", "QuickLauncherKey1Click", ""},

    {"", "Help", "", "", true, K::Submenu},
    {"Help", "Wendelmoor Help", "TarvelinHelp1Click", ""},
    {"Help", "Welcome, user!", "WelcomeUser_mClick", ""},
    {"Help", "", "", "", true, K::Separator},
    {"Help", "Show Next Tip", "ShowNextTip1Click", ""},
    {"Help", "Autoplay Tips", "AutoplayTips1Click", "", true, K::Action, true},
    {"Help", "Show Tips", "ShowTips1Click", "", Hidden},
    {"Help", "", "", "", true, K::Separator},
    {"Help", "About Wendelmoor", "About1Click", ""},
};

// Keys matched to menu entries by handler name, not by caption or position. resolvedShortcuts
// gives the key to every kCommands entry with an equal handler, replacing a designed key if there
// is one. For example, Exit_mpClick has no designed key and ends with "Ctrl+Q", and Props_mpClick
// ("Show Item Info") ends with "Ctrl+Enter". A handler that no entry carries has no effect on the
// result.
constexpr RuntimeShortcut kRuntime[] = {
    {"Props_mpClick", "Ctrl+Enter"},
    {"BrowseSet1_mClick", "Ctrl+Shift+1"}, {"BrowseSet2_mClick", "Ctrl+Shift+2"},
    {"BrowseSet3_mClick", "Ctrl+Shift+3"}, {"BrowseSet4_mClick", "Ctrl+Shift+4"},
    {"GroupFolder1Click", "Ctrl+Alt+1"}, {"URL1Click", "Ctrl+Alt+2"}, {"Folder1Click", "Ctrl+Alt+3"},
    {"File1Click", "Ctrl+Alt+4"}, {"Application1Click", "Ctrl+Alt+5"}, {"GoogleSearch1Click", "Ctrl+Alt+6"},
    {"SavedPage1Click", "Ctrl+Alt+7"}, {"Email1Click", "Ctrl+Alt+8"}, {"Note1Click", "Ctrl+Alt+9"},
    {"PrintJob1Click", "Ctrl+Alt+0"},
    {"Up1Click", "Alt+Up"}, {"Down1Click", "Alt+Down"}, {"Left1Click", "Alt+Left"}, {"Right1Click", "Alt+Right"},
    {"Level11Click", "Ctrl+1"}, {"Level21Click", "Ctrl+2"}, {"Level31Click", "Ctrl+3"}, {"Level41Click", "Ctrl+4"},
    {"Level51Click", "Ctrl+5"}, {"Level61Click", "Ctrl+6"}, {"Level71Click", "Ctrl+7"}, {"Level81Click", "Ctrl+8"},
    {"Level91Click", "Ctrl+9"}, {"AllLevels1Click", "Ctrl+0"},
    {"A1Click", "Ctrl+Shift+A"}, {"B1Click", "Ctrl+Shift+B"}, {"C1Click", "Ctrl+Shift+C"}, {"D1Click", "Ctrl+Shift+D"},
    {"E1Click", "Ctrl+Shift+E"}, {"F1Click", "Ctrl+Shift+F"}, {"G1Click", "Ctrl+Shift+G"}, {"H1Click", "Ctrl+Shift+H"},
    {"I1Click", "Ctrl+Shift+I"}, {"J1Click", "Ctrl+Shift+J"}, {"K1Click", "Ctrl+Shift+K"}, {"L1Click", "Ctrl+Shift+L"},
    {"M1Click", "Ctrl+Shift+M"}, {"N8Click", "Ctrl+Shift+N"}, {"O1Click", "Ctrl+Shift+O"}, {"P1Click", "Ctrl+Shift+P"},
    {"Q1Click", "Ctrl+Shift+Q"}, {"R1Click", "Ctrl+Shift+R"}, {"S1Click", "Ctrl+Shift+S"}, {"T1Click", "Ctrl+Shift+T"},
    {"U1Click", "Ctrl+Shift+U"}, {"V1Click", "Ctrl+Shift+V"}, {"W1Click", "Ctrl+Shift+W"}, {"X1Click", "Ctrl+Shift+X"},
    {"Y1Click", "Ctrl+Shift+Y"}, {"Z1Click", "Ctrl+Shift+Z"},
    {"Paragraph1Click", "Ctrl+Shift+Alt+P"},
    {"Break1Click", "Ctrl+Shift+Alt+B"},
    {"GoogleSearch2Click", "Ctrl+Shift+Alt+G"},
    {"InternetExplorer1Click", "Ctrl+Shift+Alt+I"},
    {"WindowsExplorer1Click", "Ctrl+Shift+Alt+E"},
    {"CheckLinks1Click", "Ctrl+Shift+Alt+L"},
    {"ShowNextTip1Click", "Alt+F1"},
    {"EscapeCommand1Click", "Esc"},
    {"Exit_mpClick", "Ctrl+Q"},
};

// Applied after kRuntime in resolvedShortcuts, so a key here overrides one from either earlier
// source. Props_mpClick gets "Ctrl+Enter" again, which leaves its result unchanged.
// BrowseNextInternaly_mpClick gets "F3", but "Save Note" comes earlier in menu order and already
// holds F3 by design. The duplicate pass therefore keeps F3 on "Save Note" and clears it for
// "Browse Next Internaly".
constexpr RuntimeShortcut kLate[] = {
    {"Props_mpClick", "Ctrl+Enter"},
    {"BrowseNextInternaly_mpClick", "F3"},
};

// Neither handler here is bound to any kCommands entry, so each button sets tipText. tipHandlerOf
// then returns empty for both, and the tip is that text.
constexpr ButtonEntry kAddressButtons[] = {
    {"Go", "RbButton2Click", "", "Go to the Address (Enter)"},
    {"Google", "RbButton16Click", "", "Search Google for the Address"},
};

// Every button but Props runs a handler that a menu entry also carries, so its tip comes from that
// entry. Props runs SpeedButton9Click, which no entry carries, and borrows its tip from
// Props_mpClick through tipFrom. "New" writes the two empty strings out only to reach the visible
// field, which it sets to false through Hidden.
constexpr ButtonEntry kActionButtons[] = {
    {"Set 1", "BrowseSet1_mClick"}, {"Set 2", "BrowseSet2_mClick"}, {"Set 3", "BrowseSet3_mClick"},
    {"Set 4", "BrowseSet4_mClick"}, {"Delete", "DeleteLink_mpClick"}, {"Cut", "CutLink_mpClick"},
    {"Copy", "CopyLink_mpClick"}, {"Paste", "PasteLink_mpClick"},
    {"Props", "SpeedButton9Click", "Props_mpClick"},  // runs the Properties command
    {"Save", "Save_mp_Click"}, {"Run", "Browse_mp_Click"},
    {"New", "AddChildLink_mpClick", "", "", Hidden},
    {"Undo", "Undo1Click"}, {"Redo", "Redo1Click"},
};

// Each handler matches an entry of the "Insert" menu, and none sets tipFrom or tipText.
// tipHandlerOf therefore returns the button's own handler, and the tip shows that menu entry's
// caption and key.
constexpr ButtonEntry kInsertButtons[] = {
    {"Group", "InsertGroup1Click"}, {"Exe", "InsertApplicationItem1Click"}, {"Info", "InsertInfoItem1Click"},
    {"Folder", "InsertFolder1Click"}, {"URL", "InsertURL1Click"}, {"Warn", "InsertWarningItem1Click"},
    {"Google", "InsertGoogleSearch1Click"}, {"File", "InsertFile1Click"}, {"Print", "InsertPrintItem1Click"},
    {"Email", "InsertEmailItem1Click"},
};

// Most buttons reuse a menu handler and take their tip from it. "H" runs Hoist1Click, which no
// menu entry carries, so it supplies tipText instead.
constexpr ButtonEntry kToolColumn[] = {
    {"1", "Level11Click"}, {"2", "Level21Click"}, {"\u2192", "Right1Click"}, {"\u2193", "Down1Click"},
    {"\u2190", "Left1Click"}, {"\u2191", "Up1Click"}, {"*", "AllLevels1Click"}, {"P", "PasteLink_mpClick"},
    {"H", "Hoist1Click", "", "Hoist: Show Only the Focused Branch"}, {"X", "CutLink_mpClick"}, {"C", "CopyLink_mpClick"}, {"D", "DeleteLink_mpClick"},
    {"+", "AddChildLink_mpClick"}, {"R", "AddItemRight1Click"}, {"L", "AddItemLeft1Click"},
    {"B", "InsertLinkBefore_mpClick"},
};
// clang-format on

} // namespace

// Each accessor returns a span over a namespace-scope constexpr array. The span stays valid for
// the whole run, and callers cannot change the tables through it.
std::span<const CommandEntry> commandMap() { return kCommands; }
std::span<const RuntimeShortcut> runtimeShortcuts() { return kRuntime; }
std::span<const RuntimeShortcut> lateShortcuts() { return kLate; }
std::span<const ButtonEntry> addressButtons() { return kAddressButtons; }
std::span<const ButtonEntry> actionButtons() { return kActionButtons; }
std::span<const ButtonEntry> insertButtons() { return kInsertButtons; }
std::span<const ButtonEntry> toolColumnButtons() { return kToolColumn; }

// A button with its own tipText returns empty, even if tipFrom is set. Otherwise tipFrom wins over
// handler. Traced: "Props" returns "Props_mpClick", "Set 1" returns "BrowseSet1_mClick", and "Go"
// returns empty.
std::string_view tipHandlerOf(const ButtonEntry& button) {
    if (!button.tipText.empty())
        return {};
    return button.tipFrom.empty() ? button.handler : button.tipFrom;
}

std::vector<std::string> resolvedShortcuts() {
    // Index i of the result always stands for kCommands[i], so the vector lines up with
    // commandMap() element for element. Submenus, separators and inert entries keep their slot as
    // well, with whatever designed key they have. The inert "1 Level Only" entry, for example,
    // keeps "Ctrl+J".
    std::vector<std::string> shortcuts;
    for (const CommandEntry& e : kCommands)
        shortcuts.emplace_back(e.shortcut);
    // The runtime table runs first and the late table second, so on a clash the late key is
    // written last and wins. No RuntimeShortcut here has an empty handler, so submenus and
    // separators, whose handler is empty, are never given a key by this loop.
    for (auto table : {runtimeShortcuts(), lateShortcuts()})
        for (const RuntimeShortcut& r : table)
            for (std::size_t i = 0; i < std::size(kCommands); ++i)
                if (kCommands[i].handler == r.handler)
                    shortcuts[i] = r.shortcut;
    // One pass in menu order. The first entry to insert a key keeps it, and each later entry with
    // the same key gets an empty string. A shortcut is therefore bound to at most one entry. The
    // F3 clash between "Save Note" and "Browse Next Internaly" is settled here in favour of "Save
    // Note".
    std::set<std::string> taken;
    for (std::string& s : shortcuts)
        if (!s.empty() && !taken.insert(s).second)
            s.clear(); // a later entry in menu order: the first one receives the key
    return shortcuts;
}

// Only Action entries count, so submenus and separators never name a step. The first Action entry
// in menu order with an equal handler decides the name. A handler that no Action entry carries
// yields an empty string.
std::string undoStepName(std::string_view handler) {
    for (const CommandEntry& e : kCommands) {
        if (e.handler != handler || e.kind != CommandEntry::Action)
            continue;
        // All four movement entries share this menu, and each gets its own name: Up1Click gives
        // "Move Items Up", Left1Click gives "Move Items Left".
        if (e.menu == "Item/Move Items")
            return "Move Items " + std::string(e.caption);
        // Every item type entry, from "Group Folder" to "AutoFill", names the same step, so undo
        // shows one name whatever type was set.
        if (e.menu == "Item/Set Item Type")
            return "Set Item Type";
        // "Restore Backup…" names the step "Restore Backup": the dots promise a dialog, not a step.
        std::string_view caption = e.caption;
        // The ellipsis is one character but several bytes in UTF-8. The suffix length is taken
        // from the same literal, so remove_suffix strips exactly those bytes. "Find…" becomes
        // "Find", and a caption without the ellipsis is left as it is.
        if (caption.ends_with("…"))
            caption.remove_suffix(std::string_view("…").size());
        return std::string(caption);
    }
    return {};
}

// A top-level submenu has an empty menu and yields its caption alone, as in "File". Any other
// entry joins its menu path and caption with a slash, as in "Item/Show Levels" plus "Level 1".
// Separators have empty captions, so they end in a trailing slash, as in "File/".
std::string entryPath(const CommandEntry& entry) {
    return entry.menu.empty() ? std::string(entry.caption) : std::string(entry.menu) + "/" + std::string(entry.caption);
}
