#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace quiral {

class ProcessStarter;

// A message composed for the operator to review and send from the desktop's mail client.
struct MailMessage {
    // Only addresses of the plain form reach the mail client; the others are left out.
    QStringList to;
    QStringList cc;
    QStringList bcc;
    QString subject;
    QString body;
    // Full paths.
    QStringList attachments;
    // Empty: the client's default account.
    QString sender;
};

// Hands a composed message to the desktop's mail client, answering with the mail interface's
// result codes.
class MailHandOff {
public:
    using Outcome = std::function<void(int resultCode)>;
    static constexpr int accepted = 0;
    static constexpr int noMailClient = -1;
    static constexpr int generalFailure = 2;
    static constexpr int attachmentNotFound = 11;

    virtual ~MailHandOff() = default;
    // Returns at once; outcome is called from the event loop when the client took the message or
    // it could not be handed off.
    virtual void handOff(const MailMessage& message, Outcome outcome) = 0;
};

// The freedesktop mail composer, xdg-email, found on the PATH of the given environment.
class XdgMailHandOff : public MailHandOff {
public:
    XdgMailHandOff(ProcessStarter& starter, const QProcessEnvironment& environment);
    XdgMailHandOff(const XdgMailHandOff&) = delete;
    XdgMailHandOff& operator=(const XdgMailHandOff&) = delete;

    void handOff(const MailMessage& message, Outcome outcome) override;

    static QStringList arguments(const MailMessage& message);
    static int resultCode(int exitCode);

private:
    void answerLater(const Outcome& outcome, int resultCode);

    ProcessStarter& starter_;
    QStringList path_;
    // Answers that need no program wait here for the event loop; they go with the hand-off.
    QObject pending_;
};

} // namespace quiral
