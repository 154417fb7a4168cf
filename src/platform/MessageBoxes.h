#pragma once

#include <QMessageBox>
#include <QString>

namespace quiral {

// Everything a message box shows, so a test can check it and answer it.
struct MessageBoxSpec {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual QMessageBox::StandardButton show(const MessageBoxSpec& box) = 0;

    void ok(const QString& caption, const QString& text, QMessageBox::Icon icon) {
        show({caption, text, icon, QMessageBox::Ok, QMessageBox::Ok});
    }
};

// Real boxes, modal over the active window.
class QtMessageBoxes : public MessageBoxes {
public:
    QMessageBox::StandardButton show(const MessageBoxSpec& box) override;
};

} // namespace quiral
