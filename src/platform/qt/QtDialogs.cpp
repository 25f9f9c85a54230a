#include "QtDialogs.h"
#include "platform/qt/OfflineRichText.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

namespace {

// "Wendelmoor files|*.goto" becomes "Wendelmoor files (*.goto)"; a bare "*.goto" stays as it is.
QString nameFilter(const std::string& filter) {
    auto bar = filter.find('|');
    if (bar == std::string::npos)
        return displayString(filter);
    return displayString(filter.substr(0, bar)) + " (" + displayString(filter.substr(bar + 1)) + ")";
}

std::optional<std::string> runFileDialog(QWidget* parent, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent, displayString(request.title), displayString(request.startFolder),
                       nameFilter(request.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(displayString(request.defaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, save);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

QString lines(const std::string& text) {
    QString lines = displayString(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

// What a box shows also goes to standard error, where a terminal or the session's log keeps it.
void log(const char* kind, const std::string& text) {
    std::fprintf(stderr, "wendelmoor: %s: %s\n", kind, text.c_str());
}

// A message box with "OK". Its text is plain text, whatever it holds ("<" in a file name or an item's
// text is not markup), and a carriage return breaks the line as the messages mean it to.
void showBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, QApplication::applicationName(), lines(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void QtDialogs::showMessage(const std::string& text) {
    log("message", text);
    showBox(parent_, QMessageBox::Information, text);
}

// The HTML goes through a document that loads nothing from outside, so the box shows no remote or
// local pictures and runs nothing.
void QtDialogs::showFormattedMessage(const std::string& html, const std::string& plainText) {
    log("message", plainText);
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), offlineHtml(displayString(html)),
                    QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

void QtDialogs::showWarning(const std::string& text) {
    log("warning", text);
    showBox(parent_, QMessageBox::Warning, text);
}

void QtDialogs::showError(const std::string& text) {
    log("error", text);
    showBox(parent_, QMessageBox::Critical, text);
}

int QtDialogs::askQuestion(const std::string& text, const std::vector<std::string>& answers) {
    log("question", text);
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), lines(text), QMessageBox::NoButton,
                    parent_);
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> buttons;
    buttons.reserve(answers.size());
    for (const std::string& answer : answers)
        buttons.push_back(
            box.addButton(displayString(answer), buttons.empty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    if (!buttons.empty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
        box.setEscapeButton(buttons.back());
    }
    box.exec();
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? static_cast<int>(answers.size()) - 1 : static_cast<int>(chosen - buttons.begin());
}

std::optional<std::string> QtDialogs::askOpenFileName(const FileDialogRequest& request) {
    return runFileDialog(parent_, request, false);
}

std::optional<std::string> QtDialogs::askSaveFileName(const FileDialogRequest& request) {
    return runFileDialog(parent_, request, true);
}

std::optional<std::int32_t> QtDialogs::askColor(std::int32_t initial) {
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, parent_);
    if (!chosen.isValid())
        return std::nullopt;
    return static_cast<std::int32_t>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
}
