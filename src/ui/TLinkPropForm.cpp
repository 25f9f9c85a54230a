/*
 * Implements the link properties dialog and its colour button. The constructor builds two tabs of
 * controls and registers each text box, memo and drop-down with the item field it edits, through
 * member pointers. It then fills the hot key list from the key names that the hot key service
 * gives. fill copies an item's record into those controls and remembers the item; "Ok" writes them
 * all back in one undoable outline edit and emits nameStored. Boxes whose text still equals what
 * fill put in leave the stored bytes alone, and the remembered item is dropped whenever the dialog
 * closes.
 */
#include "TLinkPropForm.h"

#include "collection/DisplayText.h"
#include "collection/ItemType.h"
#include "keys/HotKeyValue.h"
#include "launch/HotKeyCommands.h"
#include "notes/StoredNote.h"
#include "platform/Dialogs.h"
#include "platform/HotKeyService.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>
#include <optional>

namespace {

// fill shows this text when a stored date is not a calendar date.
constexpr const char* kDateError = "Invalid argument to date encode";
constexpr const char* kNoKeySelected = "No key selected from the list.";

// A memo shows the lines of a text; CR LF, lone CR and lone LF all end a line.
QString memoLines(const std::string& bytes) {
    QString text = displayString(bytes);
    // CR LF must become LF before lone CRs do: "a\r\nb" gives "a\nb", but in the other order it
    // would give "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The dates the date picker can encode: the calendar dates of the years 1 to 9999.
bool isEncodableDate(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    // The fields are 16-bit, so a year up to 65535 could reach QDate; the year bounds limit it to
    // 9999. QDate then rejects days the month lacks, such as 2023-02-29.
    return year >= 1 && year <= 9999 && QDate(year, month, day).isValid();
}

// The chosen entry of a drop-down box, -1 when text typed into it replaced the entry.
std::int32_t chosenEntry(const QComboBox* combo) {
    int index = combo->currentIndex();
    // In an editable box typing does not change currentIndex, so the text is compared with the
    // entry's text instead. Example: "High" chosen, then edited to "Highest", gives -1.
    if (index < 0 || (combo->isEditable() && combo->currentText() != combo->itemText(index)))
        return -1;
    return index;
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// A caption above its control, as one small column. A caption wider than its control breaks into
// lines instead of running into the next one.
QVBoxLayout* captioned(const QString& text, QWidget* control) {
    auto* column = new QVBoxLayout;
    // One pixel of spacing keeps each caption close to its own control.
    column->setSpacing(1);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    column->addWidget(label);
    column->addWidget(control);
    return column;
}

QPushButton* plainButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false); // Enter in a box does not press "Ok"
    return button;
}

} // namespace

ColorPickerBtn::ColorPickerBtn(Dialogs& dialogs, QColor defaultColor, QWidget* parent)
    : QPushButton(parent), dialogs_(dialogs), defaultColor_(defaultColor) {
    // Clicking sends the button's own signal only and does not press the dialog's default button.
    setAutoDefault(false);
    setIconSize(QSize(40, 12));
    // Starts on the default colour until setColor is given a real value.
    setColor(0);
    connect(this, &QPushButton::clicked, this, &ColorPickerBtn::choose);
}

// The value 0 stands for the outline's own colour, which the swatch shows beside the word "Default".
void ColorPickerBtn::setColor(std::int32_t color) {
    color_ = color;
    QPixmap swatch(iconSize());
    // The value is laid out as 0x00BBGGRR: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    swatch.fill(color == 0 ? defaultColor_ : QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    // The temporary painter draws a frame with its default pen and ends before the pixmap is used.
    // The -1 adjustment keeps the right and bottom edges inside the pixmap.
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(QIcon(swatch));
    setText(color == 0 ? QStringLiteral("Default") : QString());
}

void ColorPickerBtn::choose() {
    // Cancelling the colour dialog gives no value, and the colour stays as it was.
    if (auto chosen = dialogs_.askColor(color_))
        setColor(*chosen);
}

// today_ starts as QDate::currentDate; setToday can replace it.
TLinkPropForm::TLinkPropForm(Outline& outline, Dialogs& dialogs, HotKeyService& hotKeys, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      outline_(outline), dialogs_(dialogs), hotKeys_(hotKeys), today_(&QDate::currentDate) {
    setObjectName(QStringLiteral("LinkPropForm"));
    setWindowTitle(QStringLiteral("LinkPropForm"));
    QFont tahoma = font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    setFont(tahoma);
    // The designed size, grown where the desktop's fonts need more room: a caption never runs into
    // another, whatever the font or scale.
    resize(481, 458);

    tabs_ = new QTabWidget(this);
    tabs_->addTab(buildLinkTab(), QStringLiteral("Link"));
    tabs_->addTab(buildKeywordsTab(), QStringLiteral("Keywords/Sets"));

    auto* ok = plainButton(QStringLiteral("  Ok"), this);
    ok->setObjectName(QStringLiteral("OkLinkPropBtn"));
    connect(ok, &QPushButton::clicked, this, &TLinkPropForm::OkLinkPropBtnClick);

    auto* layout = new QVBoxLayout(this);
    // The window cannot shrink below what the layout needs. This is what enlarges the designed
    // 481x458 when the desktop's fonts need more room.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    // The key list is built last because hotCombo_ is created by buildKeywordsTab.
    buildKeyList();
}

// Each text box is bound to its field here, with an empty `shown` until fill sets it. The box has
// no parent until a layout places it.
QLineEdit* TLinkPropForm::lineEdit(const char* name, ItemText LinkItem::*field) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // Without this, QLineEdit's default limit of 32767 characters would cut a longer stored text
    // when it is filled.
    edit->setMaxLength(std::numeric_limits<int>::max()); // texts have any length
    lines_.push_back({edit, field, {}});
    return edit;
}

QPlainTextEdit* TLinkPropForm::memo(const char* name, ItemText LinkItem::*field) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QString::fromLatin1(name));
    // Tab moves to the next control instead of typing a tab character.
    memo->setTabChangesFocus(true);
    memos_.push_back({memo, field, {}});
    return memo;
}

// The entry's index is the stored value: entry i shows the value i.
QComboBox* TLinkPropForm::choiceBox(const char* name, const QStringList& entries, std::int32_t LinkItem::*field) {
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert); // typed text stays text, it becomes no entry
    combo->addItems(entries);
    combos_.push_back({combo, field});
    return combo;
}

QWidget* TLinkPropForm::buildLinkTab() {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    auto* group = new QGroupBox(QStringLiteral("  Item information"), page);
    pageLayout->addWidget(group);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(3);

    nameEdit_ = memo("NameEdit", &LinkItem::Name);
    // The name box is two lines of the current font high, plus 10 px for its frame.
    nameEdit_->setFixedHeight(2 * nameEdit_->fontMetrics().lineSpacing() + 10);
    layout->addLayout(captioned(QStringLiteral("Name of the resourse (URL page title)"), nameEdit_));

    auto* url = lineEdit("UrlEdit", &LinkItem::URL);
    layout->addLayout(captioned(QStringLiteral("URL - enter the full address here"), url));

    QStringList types;
    // The entries follow the order of kItemTypes, so the stored ItemType is an index into that
    // table.
    for (const ItemTypeInfo& t : kItemTypes)
        types << QString::fromLatin1(t.dialogName.data(), static_cast<qsizetype>(t.dialogName.size()));
    auto* choices = new QHBoxLayout;
    struct Choice {
        const char* name;
        const char* caption;
        QStringList entries;
        std::int32_t LinkItem::*field;
    };
    // Each row gives the object name, the caption, the entries and the int field of the record
    // that stores the chosen index.
    const Choice choiceRows[] = {
        {"ComboBox1", "Type of the link - choose one", types, &LinkItem::ItemType},
        {"ComboBox2",
         "User/master  - choose one",
         {"AllUsers", "User #1", "User #2", "User #3", "User #4"},
         &LinkItem::User},
        {"ComboBox3",
         "Priority - choose one",
         {"None", "High", "Prio #1", "Prio #2", "Prio #3", "Low/Undefined"},
         &LinkItem::Priority},
    };
    for (const Choice& c : choiceRows) {
        QComboBox* combo = choiceBox(c.name, c.entries, c.field);
        choices->addLayout(captioned(QString::fromLatin1(c.caption), combo));
    }
    layout->addLayout(choices);

    auto* paths = new QHBoxLayout;
    auto* params = lineEdit("ParamsEdit", &LinkItem::Params);
    paths->addLayout(captioned(QStringLiteral("Parameters (for applications)"), params));
    auto* dir = lineEdit("DirEdit", &LinkItem::Dir);
    paths->addLayout(captioned(QStringLiteral("Directory"), dir));
    layout->addLayout(paths);

    auto* timing = new QHBoxLayout;
    datePicker_ = new QDateEdit(group);
    datePicker_->setObjectName(QStringLiteral("DatePicker1"));
    datePicker_->setCalendarPopup(true);
    // The range ends at 9999-12-31, the last date that isEncodableDate accepts.
    datePicker_->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    QString dateFormat = QLocale().dateFormat(QLocale::ShortFormat);
    // A short format with a two-digit year gets four digits, so "dd/MM/yy" becomes "dd/MM/yyyy"; a
    // format that already has "yyyy" is kept as it is.
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    datePicker_->setDisplayFormat(dateFormat);
    timing->addWidget(datePicker_);
    auto* time = lineEdit("TimeEdit", &LinkItem::Time);
    time->setFixedWidth(52);
    timing->addWidget(time);
    remind_ = new QCheckBox(QStringLiteral("Remind"), group);
    remind_->setObjectName(QStringLiteral("DoCheckBox"));
    timing->addWidget(remind_);
    execute_ = new QCheckBox(QStringLiteral("Execute"), group);
    execute_->setObjectName(QStringLiteral("ExecuteCheckBox"));
    timing->addWidget(execute_);
    QComboBox* periodicity = choiceBox("PeriodicityComboBox", {"None", "Once", "Everyday", "Every month", "Every year"},
                                       &LinkItem::Periodicity);
    timing->addWidget(periodicity);
    layout->addLayout(timing);

    auto* days = new QHBoxLayout;
    // Bit i of WeekDays belongs to dayNames[i]: Mo is bit 0 and Su is bit 6.
    const char* const dayNames[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    for (std::size_t i = 0; i < weekDays_.size(); ++i) {
        weekDays_[i] = new QCheckBox(QString::fromLatin1(dayNames[i]), group);
        weekDays_[i]->setObjectName(QString::fromLatin1(dayNames[i]) + QStringLiteral("CheckBox"));
        days->addWidget(weekDays_[i]);
    }
    days->addStretch();
    layout->addLayout(days);

    auto* people = new QHBoxLayout;
    auto* contact = lineEdit("ContactEdit", &LinkItem::Contact);
    people->addLayout(captioned(QStringLiteral("Contact"), contact));
    auto* email = lineEdit("EmailEdit", &LinkItem::Email);
    people->addLayout(captioned(QStringLiteral("Email"), email));
    layout->addLayout(people);
    layout->addStretch();
    return page;
}

QWidget* TLinkPropForm::buildKeywordsTab() {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    auto* group = new QGroupBox(QStringLiteral("Keywords and Sets"), page);
    pageLayout->addWidget(group);
    auto* columns = new QHBoxLayout(group);

    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(caption(QStringLiteral("Keywords"), group));
    ItemText LinkItem::*const keywords[5] = {&LinkItem::Keyword1, &LinkItem::Keyword2, &LinkItem::Keyword3,
                                             &LinkItem::Keyword4, &LinkItem::Keyword5};
    // Keyword1 to Keyword5 get the boxes Keyword1Edit to Keyword5Edit, in order.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Keyword" + std::to_string(i + 1) + "Edit";
        auto* keyword = lineEdit(name.c_str(), keywords[i]);
        left->addWidget(keyword);
    }
    auto* setRow = new QHBoxLayout;
    // Set #1 is bit 0 of Sets, up to Set #4 as bit 3.
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        const QString number = QString::number(i + 1);
        sets_[i] = new QCheckBox(QStringLiteral("Set #") + number, group);
        sets_[i]->setObjectName(QStringLiteral("Set") + number + QStringLiteral("CheckBox"));
        setRow->addWidget(sets_[i]);
    }
    left->addLayout(setRow);
    // The comment memo is also kept in noteEdit_, so fill can tell it apart from the name memo.
    auto* note = noteEdit_ = memo("NoteEdit", &LinkItem::Note);
    // Stretch factor 1 gives the comment box whatever height is left in the column.
    left->addLayout(captioned(QStringLiteral("Comments (place any notes here)"), note), 1);
    // The label stays hidden until fill finds a formatted comment.
    noteFormatted_ = new QLabel(QStringLiteral("This comment is formatted: edit it in the note pane (F8)."), group);
    noteFormatted_->setObjectName(QStringLiteral("NoteFormattedLabel"));
    noteFormatted_->hide();
    left->addWidget(noteFormatted_);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    auto* colors = new QHBoxLayout;
    color_ = new ColorPickerBtn(dialogs_, Qt::black, group); // the outline's text
    color_->setObjectName(QStringLiteral("ColorPickerBtn1"));
    colors->addLayout(captioned(QStringLiteral("Color"), color_));
    bkColor_ = new ColorPickerBtn(dialogs_, Qt::white, group); // the outline's background
    bkColor_->setObjectName(QStringLiteral("ColorPickerBtn2"));
    colors->addLayout(captioned(QStringLiteral("BkColor"), bkColor_));
    right->addLayout(colors);

    hotKeyEdit_ = lineEdit("HotKeyEdit", &LinkItem::HotKey);
    // The box is changed only by "Assign" and by fill; its text is what showSharedHotKey checks.
    hotKeyEdit_->setReadOnly(true);
    right->addLayout(captioned(QStringLiteral("Current HotKey"), hotKeyEdit_));

    auto* assign = new QGroupBox(QStringLiteral("Try to assign another HotKey"), group);
    auto* assignLayout = new QVBoxLayout(assign);
    assignLayout->setSpacing(3);
    auto* modifiers = new QHBoxLayout;
    // The lambda captures the modifiers row by reference and is used only while that row is being
    // built.
    auto modifier = [&](const char* text) {
        auto* box = new QCheckBox(QString::fromLatin1(text), assign);
        box->setObjectName(QString::fromLatin1(text) + QStringLiteral("CheckBox"));
        modifiers->addWidget(box);
        return box;
    };
    ctrl_ = modifier("Ctrl");
    shift_ = modifier("Shift");
    alt_ = modifier("Alt");
    win_ = modifier("Win");
    // fill never touches the modifier boxes, so after this first default the choices made for one
    // item carry over to the next.
    ctrl_->setChecked(true);
    assignLayout->addLayout(modifiers);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(caption(QStringLiteral("Key:"), assign));
    hotCombo_ = new QComboBox(assign);
    hotCombo_->setObjectName(QStringLiteral("HotComboBox"));
    hotCombo_->setMaxVisibleItems(12);
    // As wide as the longest key name, which is also the tip of the chosen one.
    hotCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The tooltip follows the chosen key's name.
    connect(hotCombo_, &QComboBox::currentTextChanged, hotCombo_, &QWidget::setToolTip);
    // Styles that pop a list up around the current entry ignore the row count; a plain drop-down
    // list keeps it.
    hotCombo_->setStyleSheet(QStringLiteral("QComboBox#HotComboBox { combobox-popup: 0; }"));
    keyRow->addWidget(hotCombo_, 1);
    // This button is not auto-default, so Enter in a text box does not assign a key.
    auto* getHotKey = plainButton(QStringLiteral("Assign"), assign);
    getHotKey->setObjectName(QStringLiteral("BtnGetHotKey"));
    connect(getHotKey, &QPushButton::clicked, this, &TLinkPropForm::BtnGetHotKeyClick);
    keyRow->addWidget(getHotKey);
    assignLayout->addLayout(keyRow);
    right->addWidget(assign);
    // Below the controls that give the key, so that showing it moves none of them.
    sharedHotKey_ = new QLabel(group);
    sharedHotKey_->setObjectName(QStringLiteral("HotKeySharedLabel"));
    sharedHotKey_->setWordWrap(true);
    sharedHotKey_->hide();
    right->addWidget(sharedHotKey_);

    auto* login = lineEdit("LoginEdit", &LinkItem::Login);
    right->addLayout(captioned(QStringLiteral("Login"), login));
    auto* password = lineEdit("PasswordEdit", &LinkItem::Password);
    password->setEchoMode(QLineEdit::Password);
    password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    right->addLayout(captioned(QStringLiteral("Password"), password));
    auto* accessInfo = lineEdit("AccessInfoEdit", &LinkItem::AccessInfo);
    right->addLayout(captioned(QStringLiteral("Last Access Info"), accessInfo));
    right->addStretch();
    columns->addLayout(right, 1);
    return page;
}

void TLinkPropForm::buildKeyList() {
    struct Range {
        std::uint16_t first, last;
    };
    // Only codes inside these ranges are offered, and within them only the codes the service
    // names; 10 to 12, for example, are never asked for.
    constexpr Range ranges[] = {{8, 9}, {13, 13}, {20, 145}, {186, 255}};
    for (const Range& range : ranges)
        for (std::uint16_t code = range.first; code <= range.last; ++code) {
            const std::string name = hotKeys_.keyName(code);
            if (name.empty())
                continue;
            // Each entry stores the index of the key pushed right after it, so the first named
            // code gets data 0 and potentialKeys_[0].
            hotCombo_->addItem(displayString(name), static_cast<int>(potentialKeys_.size()));
            potentialKeys_.emplace_back(code);
        }
    // An empty list keeps index -1, and potentialKey then gives nullptr.
    if (hotCombo_->count() > 0)
        hotCombo_->setCurrentIndex(0);
}

// Looks up the key through the entry's stored index, not through its row.
const TPotentialKey* TLinkPropForm::potentialKey(int entry) const {
    if (entry < 0 || entry >= hotCombo_->count())
        return nullptr;
    return &potentialKeys_[static_cast<std::size_t>(hotCombo_->itemData(entry).toInt())];
}

bool TLinkPropForm::fill(Node* item) {
    const LinkItem& r = item->data;
    // A date counts only when year, month and day are all nonzero; any zero part makes the item
    // undated, and today's date is shown.
    const bool dated = r.Year != 0 && r.Month != 0 && r.Day != 0;
    // Returns before touching any control or item_, so nothing from the failed item is shown or
    // remembered.
    if (dated && !isEncodableDate(r.Year, r.Month, r.Day)) {
        dialogs_.showError(kDateError);
        return false;
    }

    // The dialog is reused, so each item opens on the first tab.
    tabs_->setCurrentIndex(0);
    for (LineBinding& b : lines_) {
        b.edit->setText(displayString(r.*b.field));
        // With the cursor at 0, a long text shows its beginning.
        b.edit->setCursorPosition(0);
        // `shown` is read back from the box, so store compares like with like even if the box
        // changed the text.
        b.shown = b.edit->text();
    }
    // A formatted comment shows its text read-only: the note pane edits its formatting.
    const bool formattedNote = Notes::isFormatted(r.Note);
    for (MemoBinding& b : memos_) {
        const bool formatted = b.memo == noteEdit_ && formattedNote;
        // A formatted comment is shown as its plain text in a read-only memo; its text therefore
        // stays equal to `shown`, and store keeps the formatted bytes.
        b.memo->setPlainText(formatted ? displayString(Notes::plainTextOf(r.Note)) : memoLines(r.*b.field));
        b.memo->setReadOnly(formatted);
        b.shown = b.memo->toPlainText();
    }
    noteFormatted_->setVisible(formattedNote);
    for (const ComboBinding& b : combos_) {
        const std::int32_t value = r.*b.field;
        // A stored value outside the entries shows no entry.
        b.combo->setCurrentIndex(value >= 0 && value < b.combo->count() ? value : -1);
    }

    dateIfUnchanged_ = dated ? QDate(r.Year, r.Month, r.Day) : today_();
    datePicker_->setDate(dateIfUnchanged_);
    // filledDate_ is read back from the picker, not copied, so a date the picker adjusted to its
    // range still counts as untouched, and store then writes dateIfUnchanged_ back.
    filledDate_ = datePicker_->date();

    for (std::size_t i = 0; i < weekDays_.size(); ++i)
        weekDays_[i]->setChecked((r.WeekDays >> i) & 1u);
    // Remind and Execute are texts: any non-empty text shows as checked.
    remind_->setChecked(!r.Remind.empty());
    execute_->setChecked(!r.Execute.empty());
    for (std::size_t i = 0; i < sets_.size(); ++i)
        sets_[i]->setChecked((r.Sets >> i) & 1u);
    color_->setColor(r.Color);
    bkColor_->setColor(r.BkColor);

    // The item is remembered only after everything was filled, and before showSharedHotKey, which
    // uses it.
    item_ = item;
    showSharedHotKey();
    return true;
}

void TLinkPropForm::LinkProps(Node* item) {
    // exec blocks until the dialog closes; done then clears item_.
    if (fill(item))
        exec();
}

void TLinkPropForm::OkLinkPropBtnClick() {
    // Without a filled item, "Ok" only closes the dialog.
    if (Node* node = item_) {
        // Groups the record edit under the step named kItemPropertiesStep for as long as `step`
        // lives.
        UndoStepScope step(undo_, kItemPropertiesStep);
        outline_.editRecord(node, [this](LinkItem& r) { store(r); });
        // Emitted after the edit has been made, so a receiver reads the new name.
        emit nameStored(node);
    }
    accept();
}

// Every field of the dialog into the record; a box left as it was filled keeps the stored bytes.
void TLinkPropForm::store(LinkItem& r) const {
    for (const LineBinding& b : lines_) {
        const QString text = b.edit->text();
        if (text != b.shown)
            r.*b.field = storedBytes(text);
    }
    for (const MemoBinding& b : memos_) {
        QString text = b.memo->toPlainText();
        if (text != b.shown)
            r.*b.field = storedBytes(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    }
    // Drop-downs are always written, as their index or -1.
    for (const ComboBinding& b : combos_)
        r.*b.field = chosenEntry(b.combo);

    // An untouched picker stores the item's own date, or today's date for an undated item.
    const QDate date = datePicker_->date() == filledDate_ ? dateIfUnchanged_ : datePicker_->date();
    r.Year = static_cast<std::uint16_t>(date.year());
    r.Month = static_cast<std::uint16_t>(date.month());
    r.Day = static_cast<std::uint16_t>(date.day());

    // Bit 7 of the stored value is kept and bits 0 to 6 come from the boxes: a stored 0x81 with
    // only "We" checked becomes 0x84.
    std::uint8_t weekDays = r.WeekDays & 0x80;
    for (std::size_t i = 0; i < weekDays_.size(); ++i)
        if (weekDays_[i]->isChecked())
            weekDays |= static_cast<std::uint8_t>(1u << i);
    r.WeekDays = weekDays;
    r.Remind = remind_->isChecked() ? kFlagSet : "";
    r.Execute = execute_->isChecked() ? kFlagSet : "";
    // Bits 4 and up are kept and the low four come from the boxes: a stored 0x13 with only Set #3
    // checked becomes 0x14.
    std::uint32_t sets = r.Sets & ~0xFu;
    for (std::size_t i = 0; i < sets_.size(); ++i)
        if (sets_[i]->isChecked())
            sets |= 1u << i;
    r.Sets = sets;
    r.Color = color_->color();
    r.BkColor = bkColor_->color();
}

void TLinkPropForm::BtnGetHotKeyClick() {
    unsigned flags = 0;
    if (ctrl_->isChecked())
        flags |= kModCtrl;
    if (shift_->isChecked())
        flags |= kModShift;
    if (alt_->isChecked())
        flags |= kModAlt;
    if (win_->isChecked())
        flags |= kModWin;
    // currentIndex is -1 when the list is empty; then only the warning is shown.
    const TPotentialKey* key = potentialKey(hotCombo_->currentIndex());
    if (!key) {
        dialogs_.showWarning(kNoKeySelected);
        return;
    }
    // Combines the chosen key's code with the modifier flags collected above.
    const HotKeyValue value = hotKeyValue(key->code(), flags);
    AddHotKey2(hotKeys_, dialogs_, value);
    // The new key's text is shown without checking what AddHotKey2 did with it.
    hotKeyEdit_->setText(displayString(hotKeys_.text(value)));
    // The note is recomputed for the key just shown.
    showSharedHotKey();
}

// Another item with the same key is named, not refused: a press launches them all.
void TLinkPropForm::showSharedHotKey() {
    std::optional<HotKeyItems> walked;
    // Without carriers_, a HotKeyItems built from the outline lives in `walked` for this call
    // only.
    HotKeyItems& carriers = carriers_ ? *carriers_ : walked.emplace(outline_);
    // An empty note hides the label.
    const std::string note = sharedHotKeyNote(carriers, storedBytes(hotKeyEdit_->text()), item_);
    sharedHotKey_->setText(displayString(note));
    sharedHotKey_->setVisible(!note.empty());
}

void TLinkPropForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres on the screen the dialog is on each time it is shown, then puts the focus in the
    // name box.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    nameEdit_->setFocus();
}

// Runs for "Ok", the close button and Escape alike, so item() is null after any close.
void TLinkPropForm::done(int result) {
    item_ = nullptr; // the item may go once the dialog is closed
    QDialog::done(result);
}
