/*
 * Provides a shared fixture for DataSet tests. A SQLite file holds a RefPes table with four rows,
 * reached through a RecordingConnection that records every statement's SQL before passing it on.
 * The DataSet reads the three rows with cdPesq 10 in name order and writes back to RefPes keyed
 * and identified by cdRefPes. Helpers record every hook and state change by name, make a
 * cancellable hook refuse, and read rows straight from sqlite so that the checks themselves are
 * never recorded.
 */
#pragma once

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "support/QtPrinters.h"

#include <QMetaEnum>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace quiral::test {

using db::DataSet;
using State = DataSet::State;

// Passes every call on and keeps the statements' texts, to see what reached the database.
class RecordingConnection : public db::Connection {
public:
    explicit RecordingConnection(db::Connection& inner) : inner_(inner) {}
    void open() override { inner_.open(); }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    // Only run records. The text is appended before the inner call, so a statement that then fails
    // still appears in the list.
    db::ResultSet run(const QString& sql, const db::Params& params) override {
        statements.append(sql);
        return inner_.run(sql, params);
    }
    qint64 rowsAffected() const override { return inner_.rowsAffected(); }
    QVariant lastIdentity() override { return inner_.lastIdentity(); }
    void setLockTimeout(int milliseconds) override { inner_.setLockTimeout(milliseconds); }

    QStringList statements;

private:
    // Holds a reference only, so the inner connection must outlive this one. The fixture ensures
    // this by declaring sqlite first.
    db::Connection& inner_;
};

// QMetaEnum::fromType requires State to be registered with Qt's meta-object system.
inline QString stateName(State state) {
    return QMetaEnum::fromType<State>().valueToKey(int(state));
}

// Every hook and state change, by name, in the order the data set fires them.
inline void recordHooks(DataSet& dataSet, QStringList& names) {
    // These are the signals without arguments. The cancellable ones take a bool& and are connected
    // separately below.
    const std::pair<void (DataSet::*)(), const char*> plain[] = {
        {&DataSet::beforeInsert, "beforeInsert"}, {&DataSet::afterInsert, "afterInsert"},
        {&DataSet::beforeEdit, "beforeEdit"},     {&DataSet::afterEdit, "afterEdit"},
        {&DataSet::afterPost, "afterPost"},       {&DataSet::beforeCancel, "beforeCancel"},
        {&DataSet::afterCancel, "afterCancel"},   {&DataSet::afterDelete, "afterDelete"},
        {&DataSet::afterScroll, "afterScroll"}};
    for (const auto& [signal, name] : plain)
        QObject::connect(&dataSet, signal, &dataSet, [&names, name = QString(name)] { names.append(name); });
    QObject::connect(&dataSet, &DataSet::beforePost, &dataSet,
                     [&names](bool&) { names.append("beforePost"); });
    QObject::connect(&dataSet, &DataSet::beforeDelete, &dataSet,
                     [&names](bool&) { names.append("beforeDelete"); });
    QObject::connect(&dataSet, &DataSet::beforeScroll, &dataSet,
                     [&names](bool&) { names.append("beforeScroll"); });
    QObject::connect(&dataSet, &DataSet::stateChanged, &dataSet,
                     [&names](State state) { names.append("state " + stateName(state)); });
}

// Returns the connection so that a test can disconnect it and let the hook pass again.
inline QMetaObject::Connection refuse(DataSet& dataSet, void (DataSet::*hook)(bool&)) {
    return QObject::connect(&dataSet, hook, &dataSet, [](bool& refuse) { refuse = true; });
}

class DataSetTest : public testing::Test {
protected:
    void SetUp() override {
        sqlite.run(
            "CREATE TABLE RefPes (cdRefPes INTEGER PRIMARY KEY, cdPesq INTEGER, dsNome VARCHAR(50) NOT NULL, "
            "flClassifRef SMALLINT DEFAULT 0, dtIncl DATETIME)");
        sqlite.run("INSERT INTO RefPes (cdRefPes, cdPesq, dsNome, flClassifRef) VALUES "
                   "(1, 10, 'ANA', 1), (2, 10, 'BRUNO', 2), (3, 10, 'CARLA', 1), (4, 20, 'OUTRA', 1)");
        dataSet.setText("SELECT cdRefPes, cdPesq, dsNome, flClassifRef, dtIncl FROM RefPes "
                        "WHERE cdPesq = :cdPesq ORDER BY dsNome");
        dataSet.setParam("cdPesq", 10);
        dataSet.setUpdateTable("RefPes", {"cdRefPes"});
        dataSet.setIdentityColumn("cdRefPes");
    }

    // The row as the table holds it, read past the data set; empty when there is none.
    QVariantList stored(qint64 key) {
        // This read goes straight to sqlite, so it never shows up in connection.statements. With
        // one matching row, cells holds the four selected values in order.
        const db::ResultSet result = sqlite.run(
            "SELECT cdPesq, dsNome, flClassifRef, dtIncl FROM RefPes WHERE cdRefPes = :cd", {{"cd", key}});
        return QVariantList(result.cells.begin(), result.cells.end());
    }
    qint64 tableCount() { return sqlite.run("SELECT COUNT(*) FROM RefPes").cells.at(0).toLongLong(); }

    // Declaration order matters: each member is built after, and destroyed before, the one it
    // uses.
    QTemporaryDir folder;
    db::SqliteConnection sqlite{folder.filePath("dataset.db")};
    RecordingConnection connection{sqlite};
    DataSet dataSet{connection};
};

} // namespace quiral::test
