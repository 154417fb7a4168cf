#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace quiral {

class MailHandOff;
class MessageBoxes;

// The mail sender: a message composed for the operator to review and send in the desktop's mail
// client. Failures are told with the error text and the mail interface's result code, unless an
// event is assigned for that code. An address not of the plain form is left out of the message and
// named to the operator before the hand-off.
class TAFQuickMail : public QObject {
    Q_OBJECT
public:
    using Evento = std::function<void()>;
    // Called when the hand-off ended; true when the mail client took the message.
    using Concluido = std::function<void(bool)>;

    TAFQuickMail(MailHandOff& entrega, MessageBoxes& caixas, QObject* parent = nullptr);

    QString Subject;
    // Sent as the lines joined by line breaks.
    QStringList TextToSend;
    // One address per line, or several separated by ";".
    QStringList ToEmail;
    QStringList ToCCEmail;
    QStringList ToBCCEmail;
    // Full paths of the attachments.
    QStringList FileNames;
    // Empty: the mail client's default account.
    QString FromEmail;
    // The desktop's composer always opens its window, so both values hand off alike.
    bool ShowDialog = false;

    const QString& ErrorMessage() const { return errorMessage_; }
    // An empty text restores the default.
    void setErrorMessage(const QString& texto);

    Evento OnUserAbort;
    Evento OnTooManyFiles;
    Evento OnTooManyRecips;
    Evento OnAttachmentNotFound;
    Evento OnAttachmentOpenFailure;
    Evento OnTextTooLarge;

    // Hands the message off and returns at once, so the window never waits on the mail client;
    // the outcome (error box or event) follows from the event loop.
    void Send(Concluido concluido = {});

private:
    void respondeEntrega(int codigo, const Concluido& concluido);
    void informaFalha(int codigo);
    const Evento* eventoDoCodigo(int codigo) const;

    MailHandOff& entrega_;
    MessageBoxes& caixas_;
    QString errorMessage_;
};

} // namespace quiral
