/*
 * Tests the list of key=value lines that holds the user settings. Lookups ignore the case of the
 * name, and the first matching line wins. Writing replaces the first match, appends a new line, or
 * deletes the line when the value is empty. Loading keeps every line of the file, headers
 * included, drops the line endings and reads bytes in the Windows code page. A saved list loads
 * back with the same lines.
 */
#include "session/DadosUsuario.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using quiral::DadosUsuario;

namespace {

// Splits each line at its first '=', so later '=' stay in the value. A line with no '=' gets -1
// from indexOf, and Qt's left(-1) and mid(0) then both return the whole line.
DadosUsuario listWith(const QStringList& lines) {
    DadosUsuario list;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf('=');
        list.setValue(line.left(equals), line.mid(equals + 1));
    }
    return list;
}

TEST(DadosUsuario, NamesMatchWithoutRegardToCase) {
    DadosUsuario list = listWith({"user=maria"});
    EXPECT_EQ("maria", list.value("user"));
    EXPECT_EQ("maria", list.value("User"));
    EXPECT_EQ("maria", list.value("USER"));
    // A name that is absent reads as an empty string, not as an error.
    EXPECT_EQ("", list.value("PASSWORD"));
}

TEST(DadosUsuario, WritingReplacesTheFirstMatchOrAppends) {
    DadosUsuario list = listWith({"CODUSR=15"});
    list.setValue("codusr", "16");
    list.setValue("NOMEUSR", "MARIA");
    // The replaced line keeps the key's original spelling, "CODUSR", and the new name goes to the
    // end of the list.
    EXPECT_EQ((QStringList{"CODUSR=16", "NOMEUSR=MARIA"}), list.lines());
}

TEST(DadosUsuario, EmptyValueDeletesTheKey) {
    DadosUsuario list = listWith({"CODUSR=15", "NOMEUSR=MARIA"});
    list.setValue("codusr", "");
    EXPECT_EQ((QStringList{"NOMEUSR=MARIA"}), list.lines());
    // Deleting a name that is not there leaves the list unchanged.
    list.setValue("absent", "");
    EXPECT_EQ((QStringList{"NOMEUSR=MARIA"}), list.lines());
}

// Each test gets a fresh temporary folder and an empty list. write stores the raw bytes as
// Quiral.INI, and the QFile closes when it goes out of scope at the return, so the bytes are on
// disk before the path is used.
class DadosUsuarioFile : public testing::Test {
protected:
    QString write(const QByteArray& bytes) {
        const QString path = folder.filePath("Quiral.INI");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir folder;
    DadosUsuario list;
};

TEST_F(DadosUsuarioFile, FirstMatchingLineWinsAndHeadersNeverMatch) {
    // The CRLF endings are dropped and the header stays as a line. Of the two user lines, the
    // first in the file answers the lookup.
    ASSERT_TRUE(list.loadFromFile(write("[Banco]\r\nuser=first\r\nUSER=second\r\nBanco=x\r\n")));
    EXPECT_EQ((QStringList{"[Banco]", "user=first", "USER=second", "Banco=x"}), list.lines());
    EXPECT_EQ("first", list.value("User"));
    EXPECT_EQ("", list.value("[Banco]"));
}

TEST_F(DadosUsuarioFile, ValueKeepsEverythingAfterTheFirstEquals) {
    ASSERT_TRUE(list.loadFromFile(write("Link=a=b;c=d\n")));
    EXPECT_EQ("a=b;c=d", list.value("link"));
}

TEST_F(DadosUsuarioFile, ReadsFilesWrittenInTheWindowsCodePage) {
    // The single byte 0xE7 must decode to "ç"; reading it as UTF-8 would not give that character.
    ASSERT_TRUE(list.loadFromFile(write("SERVIDOR=Servi\xE7o\n")));
    EXPECT_EQ("Serviço", list.value("SERVIDOR"));
}

TEST_F(DadosUsuarioFile, MissingFileFailsAndSaveWritesEveryLine) {
    // A failed load still leaves a list that can be filled and saved. Reloading the saved file
    // must give back the same lines in the same order.
    EXPECT_FALSE(list.loadFromFile(folder.filePath("absent.INI")));
    list.setValue("user", "Sistema");
    list.setValue("SERVIDOR", "Serviço");
    const QString path = folder.filePath("saved.INI");
    ASSERT_TRUE(list.saveToFile(path));
    DadosUsuario again;
    ASSERT_TRUE(again.loadFromFile(path));
    EXPECT_EQ(list.lines(), again.lines());
}

} // namespace
