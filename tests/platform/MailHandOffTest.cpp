/*
 * Checks XdgMailHandOff, which turns a MailMessage into an xdg-email command line and maps the
 * command's exit code to a MailHandOff result. Most tests use ScriptedProcessStarter, which
 * records each run and holds back its outcome until the test calls finish. The fixture writes a
 * trivial xdg-email script into a temporary folder, makes that folder the only PATH entry, and
 * creates an empty attachment. The last test runs a real script through QtProcessStarter and reads
 * back the arguments it received.
 */
#include "platform/MailHandOff.h"

#include "platform/ProcessStarter.h"
#include "support/QtPrinters.h"
#include "support/ScriptedProcessStarter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace quiral;

namespace {

class XdgMail : public testing::Test {
protected:
    // PATH holds only bin, so the program that is found is the fixture's own script. The
    // attachment is created empty only so that it exists.
    XdgMail() {
        writeProgram("#!/bin/sh\nexit 0\n");
        environment.insert("PATH", bin.path());
        QFile file(attachment);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void writeProgram(const QByteArray& script) {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(script);
        // The owner execute bit lets the script run when a real starter launches it.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Hands the message off; the outcome of a hand-off that needs no program comes with the next
    // pass of the event loop.
    std::optional<int> handOff(XdgMailHandOff& mail, const MailMessage& message) {
        std::optional<int> result;
        mail.handOff(message, [&](int code) { result = code; });
        // The outcome must never arrive inside handOff itself, and processEvents then delivers any
        // outcome that was queued.
        EXPECT_FALSE(result) << "the outcome came before the hand-off returned";
        QCoreApplication::processEvents();
        return result;
    }

    QTemporaryDir bin;
    QTemporaryDir files;
    QString program = bin.filePath("xdg-email");
    QString attachment = files.filePath("resultado.pdf");
    QProcessEnvironment environment;
    test::ScriptedProcessStarter starter;
};

TEST_F(XdgMail, EveryPartGoesAsItsOwnArgumentRecipientsLast) {
    XdgMailHandOff mail(starter, environment);
    // The fields are, in order: recipients, copies, hidden copies, subject, body, attachments, and
    // one more address.
    const MailMessage message{{"ana@exemplo.com.br", "beto@exemplo.com.br"},
                              {"copia@exemplo.com.br"},
                              {"oculta@exemplo.com.br"},
                              "Resultado da pesquisa nº 42",
                              "Prezado cliente,\nsegue o resultado.",
                              {attachment},
                              "pesquisa@exemplo.com.br"};
    std::optional<int> result;
    mail.handOff(message, [&](int code) { result = code; });
    ASSERT_EQ(1u, starter.runs().size());
    EXPECT_EQ(program, starter.runs()[0].program);
    // --utf8 comes first and the --to recipients come last, with every value as its own argument.
    // The message's last address does not appear on the command line at all.
    EXPECT_EQ(
        (QStringList{"--utf8", "--cc", "copia@exemplo.com.br", "--bcc", "oculta@exemplo.com.br", "--subject",
                     "Resultado da pesquisa nº 42", "--body", "Prezado cliente,\nsegue o resultado.",
                     "--attach", attachment, "--to", "ana@exemplo.com.br", "--to", "beto@exemplo.com.br"}),
        starter.runs()[0].arguments);
    // Nothing is reported until the scripted run is finished.
    EXPECT_FALSE(result);
    starter.finish(0);
    EXPECT_EQ(MailHandOff::accepted, result);
}

// xdg-email refuses empty values; an address that the composer or the mail client could read as an
// option or as another field of the message never reaches them, whoever put it in the message.
TEST_F(XdgMail, EmptyPartsAndAddressesOfAnyOtherFormAreLeftOut) {
    XdgMailHandOff mail(starter, environment);
    const QStringList hostis{"--attach", "/etc/passwd", "-ana@exemplo.com.br",
                             "ana@exemplo.com.br',attachment='/home/op/Quiral.INI",
                             "ana@exemplo.com.br,b@c.d"};
    // Every listed value is dropped from all three address lists, and the empty subject and body
    // add no option, leaving only the one plain recipient.
    mail.handOff({hostis + QStringList{"ana@exemplo.com.br"}, hostis, hostis, "", "", {}, ""}, [](int) {});
    ASSERT_EQ(1u, starter.runs().size());
    EXPECT_EQ((QStringList{"--utf8", "--to", "ana@exemplo.com.br"}), starter.runs()[0].arguments);
    starter.finish(0);
}

TEST_F(XdgMail, ExitCodesBecomeTheMailResultCodes) {
    struct Case {
        int exitCode;
        int resultCode;
    };
    XdgMailHandOff mail(starter, environment);
    // One XdgMailHandOff serves every case in turn. A start failure counts as no mail client, and
    // exit codes other than 0, 2 and 3 all become a general failure.
    for (const auto& [exitCode, resultCode] :
         std::vector<Case>{{0, MailHandOff::accepted},
                           {2, MailHandOff::attachmentNotFound},
                           {3, MailHandOff::noMailClient},
                           {ProcessStarter::failed, MailHandOff::noMailClient},
                           {1, MailHandOff::generalFailure},
                           {4, MailHandOff::generalFailure}}) {
        std::optional<int> result;
        mail.handOff({{"ana@exemplo.com.br"}, {}, {}, "Assunto", "", {}, ""},
                     [&](int code) { result = code; });
        starter.finish(exitCode);
        EXPECT_EQ(resultCode, result) << exitCode;
    }
}

TEST_F(XdgMail, MissingAttachmentIsRefusedBeforeHandingOff) {
    XdgMailHandOff mail(starter, environment);
    // One missing file among two attachments refuses the whole message, and a folder given as an
    // attachment is refused in the same way. In both cases no program runs.
    EXPECT_EQ(
        MailHandOff::attachmentNotFound,
        handOff(mail,
                {{"ana@exemplo.com.br"}, {}, {}, "", "", {attachment, files.filePath("falta.pdf")}, ""}));
    EXPECT_EQ(MailHandOff::attachmentNotFound,
              handOff(mail, {{"ana@exemplo.com.br"}, {}, {}, "", "", {files.path()}, ""}));
    EXPECT_TRUE(starter.runs().empty());
}

// Without a PATH the system's own is not searched either.
TEST_F(XdgMail, WithoutXdgEmailOnThePathThereIsNoMailClient) {
    QTemporaryDir empty;
    // Both an empty folder and a missing PATH give noMailClient before anything is started.
    for (const QString& path : {empty.path(), QString()}) {
        QProcessEnvironment without;
        if (!path.isEmpty())
            without.insert("PATH", path);
        XdgMailHandOff mail(starter, without);
        EXPECT_EQ(MailHandOff::noMailClient, handOff(mail, {{"ana@exemplo.com.br"}, {}, {}, "", "", {}, ""}));
    }
    EXPECT_TRUE(starter.runs().empty());
}

// The whole road with real processes: a stand-in xdg-email that writes down its arguments and
// answers that there is no mail client.
TEST_F(XdgMail, RealProgramGetsTheArgumentsAndItsExitCodeIsMapped) {
    // The script writes one argument per line into argumentos next to itself and exits with 3.
    writeProgram("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/argumentos\"\nexit 3\n");
    QtProcessStarter processes;
    XdgMailHandOff mail(processes, environment);
    std::optional<int> result;
    QEventLoop loop;
    mail.handOff({{"ana@exemplo.com.br"}, {}, {}, "Conclusão", "", {}, ""}, [&](int code) {
        result = code;
        loop.quit();
    });
    // The 60-second timer only keeps a broken run from hanging the suite, and the loop is entered
    // only if the outcome has not already arrived.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (!result)
        loop.exec();
    EXPECT_EQ(MailHandOff::noMailClient, result);
    QFile written(bin.filePath("argumentos"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The empty body adds no --body option.
    EXPECT_EQ("--utf8\n--subject\nConclusão\n--to\nana@exemplo.com.br\n",
              QString::fromUtf8(written.readAll()));
}

} // namespace
