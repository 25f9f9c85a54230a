// Dialogs shown with Qt's message boxes, file dialogs and colour dialog.
#pragma once

#include "platform/Dialogs.h"

class QWidget;

class QtDialogs : public Dialogs {
public:
    // parent_ may stay null; the dialogs then have no parent window.
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    // Dialogs opened after this call take the given window as their parent.
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const std::string& text) override;
    void showWarning(const std::string& text) override;
    void showError(const std::string& text) override;
    std::optional<std::string> askOpenFileName(const FileDialogRequest& request) override;
    std::optional<std::string> askSaveFileName(const FileDialogRequest& request) override;
    // Returns the index of the clicked answer, or the last index when the box is closed otherwise;
    // the first answer is the default button, the last the escape button.
    int askQuestion(const std::string& text, const std::vector<std::string>& answers) override;
    std::optional<std::int32_t> askColor(std::int32_t initial) override;

private:
    QWidget* parent_;
};
