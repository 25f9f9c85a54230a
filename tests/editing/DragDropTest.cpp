/*
 * Checks how drags end: dropEffectFor picks an effect from the modifier keys and from where the
 * drop lands, and LinksTreeDragDrop applies a Drop built from source, copy offer, keys, target
 * item and position. Each case builds fresh outlines from indented lines, selects items, drops,
 * and then compares the returned effect, the outline shapes, the selection and the messages the
 * recording dialogs collected. The selected items are what moves or is copied; the target and
 * position only say where they go.
 */
#include "editing/DragDrop.h"
#include "EditingFixtures.h"
#include "fakes/RecordingDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Shift gives Move wherever the drop lands, whatever else is held; without Shift, Alt gives Link,
// Ctrl alone gives Copy, and no key gives Move within the outline but Copy onto a side tree.
TEST(DropEffect, FollowsTheModifierKeysHeldAtTheDrop) {
    struct Case {
        DropKeys keys;
        DropEffect ontoOutline;
        DropEffect ontoSideTree;
    } cases[] = {
        {{false, false, false}, DropEffect::Move, DropEffect::Copy},
        {{false, true, false}, DropEffect::Copy, DropEffect::Copy}, // Ctrl
        {{false, false, true}, DropEffect::Link, DropEffect::Link}, // Alt
        {{false, true, true}, DropEffect::Link, DropEffect::Link},  // Ctrl+Alt
        {{true, false, false}, DropEffect::Move, DropEffect::Move}, // Shift
        {{true, true, false}, DropEffect::Move, DropEffect::Move},  // Ctrl+Shift
        {{true, false, true}, DropEffect::Move, DropEffect::Move},  // Shift+Alt
        {{true, true, true}, DropEffect::Move, DropEffect::Move},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "shift " << c.keys.shift << " ctrl " << c.keys.ctrl << " alt " << c.keys.alt);
        // The second argument is true for a drop on the outline and false for one on a side tree.
        EXPECT_EQ(dropEffectFor(c.keys, true), c.ontoOutline);
        EXPECT_EQ(dropEffectFor(c.keys, false), c.ontoSideTree);
    }
}

// A and B (in that order) are dragged within the outline onto X.
TEST(LinksTreeDragDrop, ItemsAreHandledInDocumentOrderAgainstOneTarget) {
    // Each item is placed against X in turn, so Below yields X, B, A: A goes right below X, then B
    // goes right below X, ahead of A. A1 travels inside A's subtree rather than as an item of its
    // own; Above leaves the order as it was, and Copy keeps the originals and puts copies below X
    // in the same way.
    struct Case {
        DropPosition position;
        DropKeys keys;
        DropEffect effect;
        std::vector<std::string> shape;
    } cases[] = {
        {DropPosition::Below, {}, DropEffect::Move, {"X", "B", "A", "  A1", "Y"}},
        {DropPosition::Above, {}, DropEffect::Move, {"A", "  A1", "B", "X", "Y"}},
        {DropPosition::On, {}, DropEffect::Move, {"X", "  A", "    A1", "  B", "Y"}},
        {DropPosition::On, {false, false, true}, DropEffect::Link, {"X", "  A", "    A1", "  B", "Y"}},
        {DropPosition::Below, {true, false, false}, DropEffect::Move, {"X", "B", "A", "  A1", "Y"}},
        {DropPosition::Below, {false, true, false}, DropEffect::Copy, {"A", "  A1", "B", "X", "B", "A", "  A1", "Y"}},
        {DropPosition::Nowhere, {}, DropEffect::None, {"A", "  A1", "B", "X", "Y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        Outline links;
        build(links, {"A", "  A1", "B", "X", "Y"});
        // The selection is listed out of document order; the expected shapes show that document
        // order decides.
        select(links, {"B", "A1", "A"});
        RecordingDialogs dialogs;
        Drop drop{DragSource::Outline, false, c.keys, named(links, "X"), c.position};
        EXPECT_EQ(LinksTreeDragDrop(links, links, drop, dialogs), c.effect);
        EXPECT_THAT(shape(links), ElementsAreArray(c.shape));
        EXPECT_THAT(selectedNames(links), UnorderedElementsAre("A", "A1", "B")) << "copies arrive unselected";
        EXPECT_THAT(dialogs.messages, IsEmpty());
    }
}

// Few items are moved one by one, many together: the same items move either way.
TEST(LinksTreeDragDrop, AMoveIntoTheMovedItemsOwnSubtreeIsRefusedAfterTheItemsBeforeIt) {
    // The items before A are moved under A1 first; A is then refused because A1 lies in its own
    // subtree, exactly one error is recorded, and C, selected after A, stays where it was. One
    // item and 70 items must give the same result.
    for (const int count : {1, 70}) {
        SCOPED_TRACE(count);
        const std::vector<std::string> before = numbered("B", 0, count - 1);
        Outline links;
        build(links, joined({before, {"A", "  A1", "  A2", "C"}}));
        select(links, joined({before, {"A", "C"}}));
        RecordingDialogs dialogs;
        Drop drop{DragSource::Outline, false, {}, named(links, "A1"), DropPosition::On};
        LinksTreeDragDrop(links, links, drop, dialogs);
        EXPECT_THAT(shape(links),
                    ElementsAreArray(joined({{"A", "  A1"}, numbered("    B", 0, count - 1), {"  A2", "C"}})));
        EXPECT_THAT(dialogs.messages,
                    ElementsAre("error: Target node cannot be a child node of the node to be moved."));
    }
}

TEST(LinksTreeDragDrop, DroppingAnItemOnItselfDoesNothing) {
    for (DropPosition position : {DropPosition::Above, DropPosition::On, DropPosition::Below}) {
        Outline links;
        build(links, {"A", "B"});
        select(links, {"A"});
        RecordingDialogs dialogs;
        LinksTreeDragDrop(links, links, {DragSource::Outline, false, {}, named(links, "A"), position}, dialogs);
        EXPECT_THAT(shape(links), ElementsAre("A", "B"));
        EXPECT_THAT(dialogs.messages, IsEmpty());
    }
}

// Outside data yields Copy when copy is offered and Move otherwise, even at Nowhere, and a drag
// from a side tree yields None; in every case neither outline gains or loses an item.
TEST(LinksTreeDragDrop, OutsideDataAndSideTreeDragsAddNothing) {
    struct Case {
        DragSource source;
        bool copyOffered;
        DropPosition position;
        DropEffect effect;
    } cases[] = {
        {DragSource::Outside, true, DropPosition::On, DropEffect::Copy}, // files from the file manager
        {DragSource::Outside, false, DropPosition::Below, DropEffect::Move},
        {DragSource::Outside, true, DropPosition::Nowhere, DropEffect::Copy}, // taken wherever it lands
        {DragSource::SideTree, true, DropPosition::On, DropEffect::None},
    };
    for (const Case& c : cases) {
        Outline links, marks;
        build(links, {"A", "X"});
        build(marks, {"M"});
        select(links, {"A"});
        RecordingDialogs dialogs;
        // The same drop is tried with the outline itself and with the side tree as receiver, and
        // both must give the same effect.
        for (Outline* receiver : {&links, &marks}) {
            Drop drop{c.source, c.copyOffered, {}, receiver->first(), c.position};
            EXPECT_EQ(LinksTreeDragDrop(links, *receiver, drop, dialogs), c.effect);
        }
        EXPECT_THAT(shape(links), ElementsAre("A", "X"));
        EXPECT_THAT(shape(marks), ElementsAre("M"));
    }
}

// A takes its child A1 along; A1's record was replaced by everyField, so it shows as full and must
// arrive with every field equal, the 8-bit keyword included. With no keys the outline keeps its
// items; Shift takes them out of it.
TEST(LinksTreeDragDrop, OutlineItemsDroppedOnASideTreeCarryTheirFullRecord) {
    struct Case {
        DropKeys keys;
        DropEffect effect;
        std::vector<std::string> outlineAfter;
    } cases[] = {
        {{}, DropEffect::Copy, {"A", "  full", "X"}},
        {{true, false, false}, DropEffect::Move, {"X"}}, // Shift moves them out of the outline
    };
    for (const Case& c : cases) {
        Outline links, marks;
        build(links, {"A", "  A1", "X"});
        named(links, "A1")->data = everyField();
        build(marks, {"M1", "M2"});
        select(links, {"A"});
        RecordingDialogs dialogs;
        Drop drop{DragSource::Outline, false, c.keys, named(marks, "M1"), DropPosition::Below};
        EXPECT_EQ(LinksTreeDragDrop(links, marks, drop, dialogs), c.effect);
        EXPECT_THAT(shape(links), ElementsAreArray(c.outlineAfter));
        EXPECT_THAT(shape(marks), ElementsAre("M1", "A", "  full", "M2"));
        EXPECT_EQ(named(marks, "full")->data, everyField());
    }
}

} // namespace
