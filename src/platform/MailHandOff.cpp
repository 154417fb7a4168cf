#include "MailHandOff.h"

#include "EnderecosEmail.h"
#include "ProcessStarter.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace quiral {

namespace {

// xdg-email's exit codes for a missing file and for a missing mail client.
constexpr int xdgFileMissing = 2;
constexpr int xdgToolMissing = 3;

void addEach(QStringList& arguments, const char* option, const QStringList& values) {
    for (const QString& value : values)
        arguments << option << value;
}

// The last guard before the mail client: an address of any other form (one starting with "-" or
// carrying quotes or commas) could reach the client as an option or an extra field.
void addRecipients(QStringList& arguments, const char* option, const QStringList& addresses) {
    for (const QString& address : addresses)
        if (enderecoAceito(address))
            arguments << option << address;
}

// xdg-email refuses an option with an empty value.
void addIfGiven(QStringList& arguments, const char* option, const QString& value) {
    if (!value.isEmpty())
        arguments << option << value;
}

bool allExist(const QStringList& files) {
    return std::all_of(files.begin(), files.end(),
                       [](const QString& file) { return QFileInfo(file).isFile(); });
}

} // namespace

XdgMailHandOff::XdgMailHandOff(ProcessStarter& starter, const QProcessEnvironment& environment)
    : starter_(starter), path_(environment.value("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {}

// The sender is not passed: xdg-email has no option for it, and the composer lets the operator pick
// the account. Recipients go last, each behind --to; an address not of the plain form is left out.
QStringList XdgMailHandOff::arguments(const MailMessage& message) {
    QStringList arguments{"--utf8"};
    addRecipients(arguments, "--cc", message.cc);
    addRecipients(arguments, "--bcc", message.bcc);
    addIfGiven(arguments, "--subject", message.subject);
    addIfGiven(arguments, "--body", message.body);
    addEach(arguments, "--attach", message.attachments);
    addRecipients(arguments, "--to", message.to);
    return arguments;
}

int XdgMailHandOff::resultCode(int exitCode) {
    switch (exitCode) {
    case 0:
        return accepted;
    case xdgFileMissing:
        return attachmentNotFound;
    case xdgToolMissing:
    case ProcessStarter::failed:
        return noMailClient;
    default:
        return generalFailure;
    }
}

void XdgMailHandOff::handOff(const MailMessage& message, Outcome outcome) {
    if (!allExist(message.attachments))
        return answerLater(outcome, attachmentNotFound);
    // An empty search path would make Qt search the system's PATH instead.
    const QString program = path_.isEmpty() ? QString() : QStandardPaths::findExecutable("xdg-email", path_);
    if (program.isEmpty())
        return answerLater(outcome, noMailClient);
    starter_.run({program, arguments(message), {}},
                 [outcome](int exitCode) { outcome(resultCode(exitCode)); });
}

void XdgMailHandOff::answerLater(const Outcome& outcome, int resultCode) {
    QMetaObject::invokeMethod(
        &pending_, [outcome, resultCode] { outcome(resultCode); }, Qt::QueuedConnection);
}

} // namespace quiral
