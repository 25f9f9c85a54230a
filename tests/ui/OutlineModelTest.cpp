/*
 * Checks OutlineModel as a Qt item model over an Outline that it follows. QAbstractItemModelTester
 * in fatal mode watches the model through moves, copies, state changes, deletes, a batched insert
 * and a sort. The other tests read cell texts, column headers, the custom roles and header images.
 * Each test builds a fresh Outline and puts a model over it, then changes the outline directly, so
 * each check is of what the model reports after an outline operation.
 */
#include "ui/OutlineModel.h"
#include "support/TestOutlines.h"
#include "ui/ItemTypeImages.h"

#include "collection/ItemType.h"
#include "notes/StoredNote.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Every outline operation, watched by Qt's model checker in fatal mode.
TEST(OutlineModel, FollowsEveryOutlineOperationConsistently) {
    Outline outline;
    OutlineModel model(outline);
    // Fatal mode stops the test at the first inconsistent signal or index the model produces, so
    // the sequence below passes only if each step is reported correctly.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    Node* a = addNamed(outline, nullptr, "A");
    Node* a1 = addNamed(outline, a, "A1");
    addNamed(outline, a1, "A1a");
    Node* b = addNamed(outline, nullptr, "B");
    // A1 and its child move under B, then B goes before A and A back before B, which exercises
    // moves among root rows in both directions.
    outline.moveNode(a1, b, AttachMode::LastChild);
    outline.moveNode(b, a, AttachMode::Before);
    outline.moveNode(a, b, AttachMode::Before);
    outline.copyNode(b, a, AttachMode::FirstChild);
    outline.setSelected(a, true);
    outline.setExpanded(a, true);
    outline.selectAll();
    outline.deleteSelected();
    {
        OutlineUpdate update(outline);
        for (int i = 0; i < 10; ++i)
            addNamed(outline, nullptr, "n" + std::to_string(i));
    }
    // With false, the ten rows n0..n9 end with n9, the largest name, first.
    outline.sortRootChildren(false);
    EXPECT_EQ(model.rowCount(), 10);
    EXPECT_EQ(model.data(model.index(0, OutlineModel::NameColumn)).toString(), "n9");
}

TEST(OutlineModel, ShowsEightBitTextsAsWindows1252AndNamesItsColumns) {
    Outline outline;
    OutlineModel model(outline);
    // The literal is split because \xDF followed directly by e would be read as one longer hex
    // escape.
    Node* n = addNamed(outline, nullptr,
                       "Gr\xFC\xDF"
                       "e");
    n->data.URL = "https://example.org/";
    EXPECT_EQ(model.data(model.index(0, OutlineModel::NameColumn)).toString(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(model.data(model.index(0, OutlineModel::UrlColumn)).toString(), "https://example.org/");
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers.join(","), "name,Type,HotKey,URL,Params,Dir,AccessInfo,Note");

    // The spy covers both the field write and recordChanged, and exactly one dataChanged is
    // expected in all.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    n->data.Name = "renamed";
    outline.recordChanged(n);
    EXPECT_EQ(changed.count(), 1);
}

// The "Note" column shows the first line of the plain text of the note the note pane edits.
TEST(OutlineModel, TheNoteColumnShowsTheFirstLineOfTheNote) {
    Outline outline;
    OutlineModel model(outline);
    struct Case {
        std::int32_t type;
        const char* comment;
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {ItemType::Url, "first\r\nsecond", "", "first"},
        {ItemType::Warning, "a comment", std::string(Notes::kFormattedMark) + "<p>Mind <b>the</b> step</p><p>x</p>",
         "Mind the step"},
        {ItemType::Note, "a comment", "", ""},
    };
    // Each case appends a root row and reads it back at rootCount() - 1. In the last case the type
    // is Note and data.Note holds a comment, yet the column is empty, while the URL row shows its
    // comment's first line before the \r\n.
    for (const Case& c : cases) {
        Node* n = outline.addChild(nullptr);
        n->data.ItemType = c.type;
        n->data.Note = c.comment;
        n->data.Text = c.text;
        EXPECT_EQ(model.data(model.index(outline.rootCount() - 1, OutlineModel::NoteColumn)).toString(), c.shown);
    }
}

// A cell painter reads the record's numbers in every column; a header may carry a picture.
TEST(OutlineModel, GivesPaintersTheRecordNumbersAndHeadersTheirPictures) {
    Outline outline;
    OutlineModel model(outline);
    Node* n = addNamed(outline, nullptr, "n");
    n->data.ItemType = -1;
    n->data.Color = 0x0000FF;
    n->data.BkColor = 0xFFFF00;
    for (int column : {OutlineModel::NameColumn, OutlineModel::NoteColumn}) {
        const QModelIndex index = model.index(0, column);
        EXPECT_EQ(index.data(OutlineModel::ItemTypeRole).toInt(), -1);
        EXPECT_EQ(index.data(OutlineModel::ColorRole).toInt(), 0x0000FF);
        EXPECT_EQ(index.data(OutlineModel::BkColorRole).toInt(), 0xFFFF00);
    }

    QSignalSpy headerChanged(&model, &QAbstractItemModel::headerDataChanged);
    model.setHeaderImage(OutlineModel::NameColumn, ItemTypeImages::icon(1));
    EXPECT_EQ(headerChanged.count(), 1);
    const QVariant image = model.headerData(OutlineModel::NameColumn, Qt::Horizontal, Qt::DecorationRole);
    EXPECT_FALSE(image.value<QIcon>().isNull());
    // A column given no image returns an invalid variant, not an empty icon.
    EXPECT_FALSE(model.headerData(OutlineModel::UrlColumn, Qt::Horizontal, Qt::DecorationRole).isValid());
}

} // namespace
