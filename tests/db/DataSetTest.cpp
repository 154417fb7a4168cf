#include "db/DataSet.h"

#include "db/DataSetModel.h"
#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "support/QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>

using namespace quiral;
using db::DataSet;
using db::DbError;
using State = DataSet::State;

namespace {

// Passes every call on and keeps the statements' texts, to see what reached the database.
class RecordingConnection : public db::Connection {
public:
    explicit RecordingConnection(db::Connection& inner) : inner_(inner) {}
    void open() override { inner_.open(); }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    db::ResultSet run(const QString& sql, const db::Params& params) override {
        statements.append(sql);
        return inner_.run(sql, params);
    }
    qint64 rowsAffected() const override { return inner_.rowsAffected(); }
    QVariant lastIdentity() override { return inner_.lastIdentity(); }
    void setLockTimeout(int milliseconds) override { inner_.setLockTimeout(milliseconds); }

    QStringList statements;

private:
    db::Connection& inner_;
};

QString stateName(State state) {
    return QMetaEnum::fromType<State>().valueToKey(int(state));
}

// Every hook and state change, by name, in the order the data set fires them.
void recordHooks(DataSet& dataSet, QStringList& names) {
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
    QObject::connect(&dataSet, &DataSet::stateChanged, &dataSet,
                     [&names](State state) { names.append("state " + stateName(state)); });
}

QMetaObject::Connection refuse(DataSet& dataSet, void (DataSet::*hook)(bool&)) {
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
        const db::ResultSet result = sqlite.run(
            "SELECT cdPesq, dsNome, flClassifRef, dtIncl FROM RefPes WHERE cdRefPes = :cd", {{"cd", key}});
        return QVariantList(result.cells.begin(), result.cells.end());
    }
    qint64 tableCount() { return sqlite.run("SELECT COUNT(*) FROM RefPes").cells.at(0).toLongLong(); }

    QTemporaryDir folder;
    db::SqliteConnection sqlite{folder.filePath("dataset.db")};
    RecordingConnection connection{sqlite};
    DataSet dataSet{connection};
};

TEST_F(DataSetTest, BrowsesTheRowsWithTheirEnds) {
    EXPECT_THROW(dataSet.next(), DbError);
    QSignalSpy scrolls(&dataSet, &DataSet::afterScroll);
    dataSet.open();
    EXPECT_EQ(State::Browse, dataSet.state());
    EXPECT_EQ(3, dataSet.recordCount());
    EXPECT_EQ(1, scrolls.count());
    EXPECT_EQ("ANA", dataSet.field("DSNOME").asString());
    EXPECT_EQ(1, dataSet.value("cdRefPes"));
    EXPECT_TRUE(dataSet.field("dtIncl").isNull());
    EXPECT_THROW(dataSet.value("nada"), DbError);
    EXPECT_THROW(dataSet.moveTo(3), DbError);

    struct Step {
        const char* name;
        std::function<void()> move;
        qsizetype row;
        bool bof, eof, scrolls;
    };
    const Step steps[] = {
        {"open", [] {}, 0, true, false, false},
        {"next", [&] { dataSet.next(); }, 1, false, false, true},
        {"last", [&] { dataSet.last(); }, 2, false, true, true},
        {"next past the end", [&] { dataSet.next(); }, 2, false, true, false},
        {"prior", [&] { dataSet.prior(); }, 1, false, false, true},
        {"first", [&] { dataSet.first(); }, 0, true, false, true},
        {"prior before the start", [&] { dataSet.prior(); }, 0, true, false, false},
        {"moveTo", [&] { dataSet.moveTo(2); }, 2, false, false, true},
        {"moveTo the same row", [&] { dataSet.moveTo(2); }, 2, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        scrolls.clear();
        step.move();
        EXPECT_EQ(step.row, dataSet.row());
        EXPECT_EQ(step.bof, dataSet.bof());
        EXPECT_EQ(step.eof, dataSet.eof());
        EXPECT_EQ(step.scrolls, scrolls.count() == 1);
    }

    dataSet.close();
    EXPECT_EQ(State::Inactive, dataSet.state());
    EXPECT_EQ(0, dataSet.recordCount());
    EXPECT_THROW(dataSet.value("dsNome"), DbError);
}

TEST_F(DataSetTest, AnEmptyResultHasNoCurrentRow) {
    dataSet.setParam("cdPesq", 99);
    dataSet.open();
    EXPECT_TRUE(dataSet.isEmpty());
    EXPECT_EQ(-1, dataSet.row());
    EXPECT_TRUE(dataSet.bof() && dataSet.eof());
    EXPECT_FALSE(dataSet.value("dsNome").isValid());
    EXPECT_THROW(dataSet.edit(), DbError);
    EXPECT_THROW(dataSet.remove(), DbError);

    dataSet.append();
    EXPECT_EQ(0, dataSet.row());
    dataSet.cancel();
    EXPECT_TRUE(dataSet.isEmpty());
    EXPECT_EQ(-1, dataSet.row());
}

TEST_F(DataSetTest, LocateComparesTextsWithoutCase) {
    dataSet.open();
    const struct {
        const char* column;
        QVariant value;
        bool found;
        qsizetype row;
    } cases[] = {
        {"dsNome", "bruno", true, 1}, {"DSNOME", "Carla", true, 2}, {"dsNome", "BRU", false, 2},
        {"cdRefPes", 1, true, 0},     {"cdRefPes", "2", true, 1},   {"dtIncl", QVariant(), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        EXPECT_EQ(c.found, dataSet.locate(c.column, c.value));
        EXPECT_EQ(c.row, dataSet.row());
    }
    EXPECT_THROW(dataSet.locate("nada", 1), DbError);
}

TEST_F(DataSetTest, AppendAndPostFillTheIdentityBack) {
    QObject::connect(&dataSet, &DataSet::afterInsert, &dataSet, [this] { dataSet.setValue("cdPesq", 10); });
    dataSet.open();
    dataSet.moveTo(1);
    dataSet.append();
    EXPECT_EQ(State::Insert, dataSet.state());
    EXPECT_EQ(4, dataSet.recordCount());
    EXPECT_EQ(3, dataSet.row());
    EXPECT_EQ(10, dataSet.value("cdPesq"));
    EXPECT_TRUE(dataSet.field("cdRefPes").isNull());
    dataSet.setValue("dsNome", "DANIEL");

    EXPECT_TRUE(dataSet.post());
    EXPECT_EQ(State::Browse, dataSet.state());
    EXPECT_EQ(5, dataSet.value("cdRefPes"));
    // flClassifRef was left NULL, so the table's default applies.
    EXPECT_EQ((QVariantList{10, "DANIEL", 0, QVariant()}), stored(5));
}

TEST_F(DataSetTest, EditAndPostWriteOnlyTheChangedColumns) {
    dataSet.open();
    dataSet.moveTo(1);
    sqlite.run("UPDATE RefPes SET flClassifRef = 9 WHERE cdRefPes = 2");
    dataSet.edit();
    EXPECT_EQ(State::Edit, dataSet.state());
    dataSet.setValue("dsNome", "BRUNA");
    EXPECT_TRUE(dataSet.post());
    EXPECT_EQ(State::Browse, dataSet.state());
    // The other session's change survives: the column was not written back.
    EXPECT_EQ((QVariantList{10, "BRUNA", 9, QVariant()}), stored(2));

    connection.statements.clear();
    dataSet.edit();
    dataSet.setValue("dsNome", "OUTRO NOME");
    dataSet.setValue("dsNome", "BRUNA");
    dataSet.setValue("cdPesq", 10);
    EXPECT_TRUE(dataSet.post());
    EXPECT_EQ(QStringList(), connection.statements);
    EXPECT_EQ(State::Browse, dataSet.state());
}

TEST_F(DataSetTest, CancelRestoresTheRowOrDropsTheAppendedOne) {
    dataSet.open();
    dataSet.moveTo(1);
    dataSet.edit();
    dataSet.setValue("dsNome", "MUDADO");
    dataSet.setValue("dtIncl", QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    dataSet.cancel();
    EXPECT_EQ(State::Browse, dataSet.state());
    EXPECT_EQ("BRUNO", dataSet.value("dsNome"));
    EXPECT_TRUE(dataSet.field("dtIncl").isNull());

    dataSet.append();
    dataSet.setValue("dsNome", "NOVO");
    dataSet.cancel();
    EXPECT_EQ(State::Browse, dataSet.state());
    EXPECT_EQ(3, dataSet.recordCount());
    EXPECT_EQ(1, dataSet.row());
    EXPECT_EQ(QStringList{connection.statements.first()}, connection.statements) << "only the open was sent";
    EXPECT_EQ(4, tableCount());
}

TEST_F(DataSetTest, RemoveDeletesFromTheTableThenFromTheRows) {
    dataSet.open();
    dataSet.moveTo(1);
    const auto refusal = refuse(dataSet, &DataSet::beforeDelete);
    EXPECT_FALSE(dataSet.remove());
    EXPECT_EQ(4, tableCount());
    QObject::disconnect(refusal);

    EXPECT_TRUE(dataSet.remove());
    EXPECT_EQ(QVariantList(), stored(2));
    EXPECT_EQ(2, dataSet.recordCount());
    EXPECT_EQ("CARLA", dataSet.value("dsNome"));
    EXPECT_TRUE(dataSet.remove());
    EXPECT_EQ("ANA", dataSet.value("dsNome"));
    dataSet.edit();
    dataSet.setValue("cdRefPes", 99);
    EXPECT_TRUE(dataSet.remove()) << "an edited row is deleted by its old key";
    EXPECT_EQ(State::Browse, dataSet.state());
    EXPECT_TRUE(dataSet.isEmpty());
    EXPECT_EQ((QVariantList{20, "OUTRA", 1, QVariant()}), stored(4));
    EXPECT_EQ(1, tableCount());

    dataSet.append();
    connection.statements.clear();
    EXPECT_TRUE(dataSet.remove()) << "an appended row is only dropped";
    EXPECT_TRUE(dataSet.isEmpty());
    EXPECT_EQ(QStringList(), connection.statements);
}

TEST_F(DataSetTest, ValuesChangeOnlyWhileEditing) {
    dataSet.open();
    try {
        dataSet.setValue("dsNome", "X");
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ("Dataset not in edit or insert mode", error.message());
    }
    EXPECT_THROW(dataSet.post(), DbError);
    EXPECT_EQ("ANA", dataSet.value("dsNome"));
}

TEST_F(DataSetTest, ARefusedPostKeepsTheStateAndTheTypedValues) {
    const struct {
        const char* name;
        std::function<void()> start;
        State state;
    } cases[] = {
        {"edit", [this] { dataSet.edit(); }, State::Edit},
        {"append", [this] { dataSet.append(); }, State::Insert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dataSet.open();
        c.start();
        const qsizetype row = dataSet.row();
        dataSet.setValue("cdPesq", 10);
        dataSet.setValue("dsNome", "RECUSADO");
        const auto refusal = refuse(dataSet, &DataSet::beforePost);
        connection.statements.clear();
        EXPECT_FALSE(dataSet.post());
        dataSet.first();
        EXPECT_EQ(c.state, dataSet.state());
        EXPECT_EQ(row, dataSet.row()) << "moving needs the post";
        EXPECT_EQ("RECUSADO", dataSet.value("dsNome"));
        EXPECT_EQ(QStringList(), connection.statements);

        QObject::disconnect(refusal);
        dataSet.first();
        EXPECT_EQ(State::Browse, dataSet.state());
        EXPECT_EQ(1, sqlite.run("SELECT COUNT(*) FROM RefPes WHERE dsNome = 'RECUSADO'").cells.at(0));
        sqlite.run("DELETE FROM RefPes WHERE dsNome = 'RECUSADO'");
    }
}

TEST_F(DataSetTest, AFailedPostKeepsEditingAndPropagates) {
    const struct {
        const char* name;
        std::function<void()> start;
        State state;
    } cases[] = {
        {"edit to NULL",
         [this] {
             dataSet.edit();
             dataSet.setValue("dsNome", QVariant());
         },
         State::Edit},
        {"append without a name", [this] { dataSet.append(); }, State::Insert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dataSet.open();
        c.start();
        const qsizetype count = dataSet.recordCount();
        try {
            dataSet.post();
            FAIL() << "no error";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.message().contains("NOT NULL", Qt::CaseInsensitive)) << error.what();
        }
        EXPECT_EQ(c.state, dataSet.state());
        EXPECT_EQ(count, dataSet.recordCount());
        EXPECT_TRUE(dataSet.field("dsNome").isNull());
        EXPECT_EQ(4, tableCount());

        dataSet.setValue("dsNome", "CORRIGIDO");
        EXPECT_TRUE(dataSet.post());
        EXPECT_EQ("CORRIGIDO", stored(dataSet.value("cdRefPes").toLongLong()).at(1));
    }
}

TEST_F(DataSetTest, UpdatingARowDeletedElsewhereFails) {
    dataSet.open();
    dataSet.edit();
    dataSet.setValue("dsNome", "ANITA");
    sqlite.run("DELETE FROM RefPes WHERE cdRefPes = 1");
    EXPECT_THROW(dataSet.post(), DbError);
    EXPECT_EQ(State::Edit, dataSet.state());
    EXPECT_EQ("ANITA", dataSet.value("dsNome"));
}

TEST_F(DataSetTest, RefreshStaysOnTheSameKey) {
    dataSet.open();
    dataSet.moveTo(1);
    sqlite.run("INSERT INTO RefPes (cdPesq, dsNome) VALUES (10, 'AAA')");
    sqlite.run("UPDATE RefPes SET flClassifRef = 7 WHERE cdRefPes = 2");
    dataSet.refresh();
    EXPECT_EQ(4, dataSet.recordCount());
    EXPECT_EQ(2, dataSet.row());
    EXPECT_EQ(2, dataSet.value("cdRefPes"));
    EXPECT_EQ(7, dataSet.value("flClassifRef"));

    sqlite.run("DELETE FROM RefPes WHERE cdRefPes = 2");
    dataSet.refresh();
    EXPECT_EQ(2, dataSet.row()) << "the same position when the key is gone";
    EXPECT_EQ("CARLA", dataSet.value("dsNome"));

    sqlite.run("DROP TABLE RefPes");
    EXPECT_THROW(dataSet.refresh(), DbError);
    EXPECT_EQ(3, dataSet.recordCount());
    EXPECT_EQ("CARLA", dataSet.value("dsNome"));
}

TEST_F(DataSetTest, HooksComeInOrder) {
    QStringList hooks;
    recordHooks(dataSet, hooks);
    const auto take = [&hooks] { return std::exchange(hooks, {}); };

    dataSet.open();
    EXPECT_EQ((QStringList{"state Browse", "afterScroll"}), take());
    dataSet.append();
    dataSet.setValue("dsNome", "DANIEL");
    EXPECT_EQ((QStringList{"beforeInsert", "state Insert", "afterInsert", "afterScroll"}), take());
    dataSet.post();
    EXPECT_EQ((QStringList{"beforePost", "state Browse", "afterPost"}), take());
    dataSet.edit();
    dataSet.cancel();
    EXPECT_EQ(
        (QStringList{"beforeEdit", "state Edit", "afterEdit", "beforeCancel", "state Browse", "afterCancel"}),
        take());
    dataSet.append();
    dataSet.cancel();
    EXPECT_EQ((QStringList{"beforeInsert", "state Insert", "afterInsert", "afterScroll", "beforeCancel",
                           "state Browse", "afterCancel", "afterScroll"}),
              take());
    dataSet.edit();
    dataSet.setValue("dsNome", "DANIELA");
    dataSet.first();
    EXPECT_EQ((QStringList{"beforeEdit", "state Edit", "afterEdit", "beforePost", "state Browse", "afterPost",
                           "afterScroll"}),
              take());
    dataSet.remove();
    EXPECT_EQ((QStringList{"beforeDelete", "afterDelete", "afterScroll"}), take());
    dataSet.close();
    EXPECT_EQ((QStringList{"state Inactive"}), take());
}

TEST_F(DataSetTest, QuotesAndKeywordsAreStoredLiterally) {
    const QString values[] = {"O'Brien", "'; DROP TABLE RefPes; --", "\"x\" OR 1=1", ":cdPesq", "%1 %2"};
    dataSet.open();
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        dataSet.append();
        dataSet.setValue("dsNome", value);
        dataSet.post();
        EXPECT_EQ(value, stored(dataSet.value("cdRefPes").toLongLong()).at(1));
        dataSet.edit();
        dataSet.setValue("dsNome", value + value);
        dataSet.post();
        EXPECT_EQ(value + value, stored(dataSet.value("cdRefPes").toLongLong()).at(1));
    }
    EXPECT_EQ(4 + qint64(std::size(values)), tableCount());
}

TEST_F(DataSetTest, NamesMustBePlainIdentifiers) {
    const std::function<void()> settings[] = {
        [this] { dataSet.setUpdateTable("RefPes; DROP TABLE RefPes", {"cdRefPes"}); },
        [this] { dataSet.setUpdateTable("", {"cdRefPes"}); },
        [this] { dataSet.setUpdateTable("RefPes", {"cdRefPes = 1 OR 1"}); },
        [this] { dataSet.setIdentityColumn("cd-RefPes"); },
        [this] {
            dataSet.setUpdateColumns({"dsNome", "1dsNome"});
        },
    };
    for (const auto& setting : settings)
        EXPECT_THROW(setting(), DbError);

    // A computed column's name is no identifier: it must be marked read-only to be left out.
    dataSet.setText("SELECT cdRefPes, dsNome, flClassifRef * 2 AS \"em dobro\" FROM RefPes");
    dataSet.open();
    dataSet.edit();
    dataSet.setValue("dsNome", "X");
    EXPECT_THROW(dataSet.post(), DbError);
    EXPECT_EQ(State::Edit, dataSet.state());
    dataSet.setReadOnlyColumns({"EM DOBRO"});
    EXPECT_TRUE(dataSet.post());
    EXPECT_EQ("X", stored(1).at(1));
}

TEST_F(DataSetTest, OnlyTheTablesColumnsAreWritten) {
    sqlite.run("CREATE TABLE Pesquisa (cdPesq INTEGER PRIMARY KEY, dsPesq VARCHAR(50))");
    sqlite.run("INSERT INTO Pesquisa VALUES (10, 'PESQUISA DEZ')");
    const struct {
        const char* name;
        QStringList updateColumns, readOnlyColumns;
        bool written;
    } cases[] = {
        {"all result columns", {}, {}, false},
        {"lookup marked read-only", {}, {"DSPESQ"}, true},
        {"update columns given", {"cdPesq", "dsNome"}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSet joined(connection);
        joined.setText("SELECT r.cdRefPes, r.cdPesq, r.dsNome, p.dsPesq FROM RefPes r "
                       "JOIN Pesquisa p ON p.cdPesq = r.cdPesq ORDER BY r.cdRefPes");
        joined.setUpdateTable("RefPes", {"cdRefPes"});
        joined.setIdentityColumn("cdRefPes");
        joined.setUpdateColumns(c.updateColumns);
        joined.setReadOnlyColumns(c.readOnlyColumns);
        joined.open();
        joined.append();
        joined.setValue("cdPesq", 10);
        joined.setValue("dsNome", "NOVO");
        joined.setValue("dsPesq", "PESQUISA DEZ");
        if (c.written) {
            EXPECT_TRUE(joined.post());
            EXPECT_EQ("NOVO", stored(joined.value("cdRefPes").toLongLong()).at(1));
        } else {
            EXPECT_THROW(joined.post(), DbError);
            EXPECT_EQ(State::Insert, joined.state());
        }
    }
}

TEST_F(DataSetTest, TheModelShowsTheRowsAndFollowsTheCurrentRow) {
    db::DataSetModel model(dataSet);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setHeaderCaption("DSNOME", "Nome");
    model.setHiddenColumns({"cdPesq", "DTINCL"});
    QSignalSpy current(&model, &db::DataSetModel::currentRowChanged);
    dataSet.open();
    ASSERT_EQ(3, model.rowCount());
    ASSERT_EQ(3, model.columnCount());
    EXPECT_EQ("cdRefPes", model.headerData(0, Qt::Horizontal));
    EXPECT_EQ("Nome", model.headerData(1, Qt::Horizontal));
    EXPECT_EQ("BRUNO", model.data(model.index(1, 1)));
    EXPECT_EQ(2, model.data(model.index(1, 0), Qt::EditRole));
    EXPECT_EQ(0, current.takeLast().at(0));

    dataSet.next();
    EXPECT_EQ(1, current.takeLast().at(0));
    model.setCurrentRowFromIndex(model.index(2, 1));
    EXPECT_EQ(2, dataSet.row());

    dataSet.edit();
    dataSet.setValue("dsNome", "CARLOTA");
    EXPECT_EQ("CARLOTA", model.data(model.index(2, 1)));
    const auto refusal = refuse(dataSet, &DataSet::beforePost);
    current.clear();
    model.setCurrentRowFromIndex(model.index(0, 0));
    EXPECT_EQ(2, dataSet.row());
    EXPECT_EQ(2, current.takeLast().at(0)) << "the view is sent back";
    QObject::disconnect(refusal);

    dataSet.append();
    EXPECT_EQ(4, model.rowCount());
    dataSet.setValue("dsNome", "DANIEL");
    dataSet.post();
    EXPECT_EQ(5, model.data(model.index(3, 0)));
    dataSet.remove();
    dataSet.refresh();
    dataSet.moveTo(0);
    dataSet.edit();
    dataSet.setValue("dsNome", "ANITA");
    dataSet.cancel();
    EXPECT_EQ("ANA", model.data(model.index(0, 1)));
    model.setHiddenColumns({});
    EXPECT_EQ(5, model.columnCount());
    EXPECT_EQ("", model.data(model.index(0, 4)));
    dataSet.close();
    EXPECT_EQ(0, model.rowCount());
}

} // namespace
