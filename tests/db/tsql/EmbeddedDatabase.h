#pragma once

#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "support/QtPrinters.h"
#include "support/ResultText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace quiral::test {

// A fresh embedded database per test, with the server clock fixed at 2026-03-10 14:30, and helpers
// to compare what a batch answers.
class EmbeddedDatabase : public testing::Test {
protected:
    struct Case {
        QString batch;
        QStringList rows; // as rowTexts writes them: "a|b", NULL as "NULL"
    };
    struct Refusal {
        QString batch;
        QString error; // the message with its place
    };

    EmbeddedDatabase()
        : connection(std::make_unique<db::SqliteConnection>(folder.filePath("engine.db"), nullptr, [] {
              return QDateTime(QDate(2026, 3, 10), QTime(14, 30));
          })) {}

    // The rows of the batch's last result set, as "a|b", NULL as "NULL", numbers as plain decimals.
    QStringList rows(const QString& batch) { return texts(connection->run(batch)); }

    // The rows of every result set the batch produces, one list per result set.
    std::vector<QStringList> everyResult(const QString& batch) {
        std::vector<QStringList> results;
        connection->runEach(batch, [&](const db::ResultSet& result) { results.push_back(texts(result)); });
        return results;
    }

    // The error's whole text, or "no error".
    QString errorOf(const QString& batch) {
        try {
            connection->run(batch);
            return "no error";
        } catch (const db::DbError& error) {
            return error.text();
        }
    }

    // The server's names of the types of the batch's last result set.
    QStringList typeNames(const QString& batch) {
        const db::ResultSet result = connection->run(batch);
        QStringList names;
        for (const db::SqlType& type : result.types)
            names << type.name();
        return names;
    }

    void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            try {
                EXPECT_EQ(c.rows, rows(c.batch)) << c.batch.toStdString();
            } catch (const db::DbError& error) {
                ADD_FAILURE() << error.what() << "\n  in: " << c.batch.toStdString();
            }
        }
    }

    void checkRefused(const std::vector<Refusal>& cases) {
        for (const Refusal& c : cases)
            EXPECT_EQ(c.error, errorOf(c.batch)) << c.batch.toStdString();
    }

    static QStringList texts(const db::ResultSet& result) { return rowTexts(result, cellText); }

    // Doubles without an exponent ("0.0001", not "1e-04"), so exact values read plainly.
    static QString cellText(const QVariant& value) {
        if (value.typeId() != QMetaType::Double)
            return valueText(value);
        QString text = QString::number(value.toDouble(), 'f', 15);
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
        return text;
    }

    QTemporaryDir folder;
    std::unique_ptr<db::SqliteConnection> connection;
};

} // namespace quiral::test
