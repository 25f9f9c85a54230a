// The three layouts of "View" > "Layouts" as data: which work-area regions each one shows.
#pragma once

enum class Layout { Normal, NoteEdit, Outliner };

struct LayoutRegions {
    bool splitterShown;      // RbSplitter2, between the side panel and the centre column
    bool centreShown;        // Panel1, the centre column
    bool outlineShown;       // Panel7, the outline container
    bool outlineFillsCentre; // Panel7 takes the rest of the centre column
    bool noteFillsCentre;    // the note pane shows in the outline's place, whether "Notes" is on or not
};

constexpr LayoutRegions regionsFor(Layout layout) {
    switch (layout) {
    case Layout::Normal:
        return {true, true, true, true, false};
    case Layout::NoteEdit:
        return {false, true, false, false, true};
    case Layout::Outliner:
        return {false, true, true, false, false};
    }
    return {true, true, true, true, false};
}
