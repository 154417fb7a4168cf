/*
 * Tests the data set's cursor, editing and writing against the fixture's table. Browsing is
 * covered with bof, eof and afterScroll, along with locate, the edit cycle of append, edit, post,
 * cancel and remove, the order of their hooks, and refresh following the key. Writes send only
 * changed, writable columns, check names as plain identifiers, store quoted text as typed, read
 * the identity in the insert's own batch and keep exact decimals. Errors come as DbError, and a
 * refused or failed post keeps the state, row and typed values. The fixture's result holds three
 * rows for cdPesq 10, and tableCount and stored also see a fourth row outside it.
 */
#include "DataSetFixture.h"

#include <QSignalSpy>
#include <functional>
#include <iterator>

using namespace quiral;
using db::DbError;
using test::DataSet;
using test::DataSetTest;
using test::State;
using test::recordHooks;
using test::refuse;

namespace {

TEST_F(DataSetTest, BrowsesTheRowsWithTheirEnds) {
    // Before open there is no cursor, so a move throws.
    EXPECT_THROW(dataSet.next(), DbError);
    QSignalSpy scrolls(&dataSet, &DataSet::afterScroll);
    dataSet.open();
    EXPECT_EQ(State::Browse, dataSet.state());
    EXPECT_EQ(3, dataSet.recordCount());
    // open emits afterScroll once, for landing on row 0.
    EXPECT_EQ(1, scrolls.count());
    EXPECT_EQ("ANA", dataSet.field("DSNOME").asString());
    EXPECT_EQ(1, dataSet.value("cdRefPes"));
    EXPECT_TRUE(dataSet.field("dtIncl").isNull());
    // Unknown columns throw, and moveTo accepts only 0 to recordCount minus 1, so 3 is out of
    // range for three rows.
    EXPECT_THROW(dataSet.value("nada"), DbError);
    EXPECT_THROW(dataSet.moveTo(3), DbError);

    struct Step {
        const char* name;
        std::function<void()> move;
        qsizetype row;
        bool bof, eof, scrolls;
    };
    // eof is set by last and by next at the end, not by standing on the last row: moveTo(2)
    // reaches the same row with eof false. afterScroll fires only when the row really changes, so
    // next at the end and a repeated moveTo emit nothing.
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

    // close drops the rows, after which reading a value throws.
    dataSet.close();
    EXPECT_EQ(State::Inactive, dataSet.state());
    EXPECT_EQ(0, dataSet.recordCount());
    EXPECT_THROW(dataSet.value("dsNome"), DbError);
}

TEST_F(DataSetTest, AnEmptyResultHasNoCurrentRow) {
    // No row has cdPesq 99, so the result is empty.
    dataSet.setParam("cdPesq", 99);
    dataSet.open();
    EXPECT_TRUE(dataSet.isEmpty());
    // An empty result has row -1 and is at both ends; value returns an invalid QVariant instead of
    // throwing, while edit and remove throw.
    EXPECT_EQ(-1, dataSet.row());
    EXPECT_TRUE(dataSet.bof() && dataSet.eof());
    EXPECT_FALSE(dataSet.value("dsNome").isValid());
    EXPECT_THROW(dataSet.edit(), DbError);
    EXPECT_THROW(dataSet.remove(), DbError);

    // append on an empty result gives row 0, and cancel drops it and returns to -1.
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
    // Texts match whole and without case, a number matches its text form and NULL matches NULL.
    // The failed BRU locate stays on row 2, reached by the locate before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        EXPECT_EQ(c.found, dataSet.locate(c.column, c.value));
        EXPECT_EQ(c.row, dataSet.row());
    }
    EXPECT_THROW(dataSet.locate("nada", 1), DbError);
}

TEST_F(DataSetTest, AppendAndPostFillTheIdentityBack) {
    // The afterInsert handler fills cdPesq into each new row before the test sees it.
    QObject::connect(&dataSet, &DataSet::afterInsert, &dataSet, [this] { dataSet.setValue("cdPesq", 10); });
    dataSet.open();
    dataSet.moveTo(1);
    // append adds at the end, row 3, whatever the current row was, and the key stays NULL until
    // post.
    dataSet.append();
    EXPECT_EQ(State::Insert, dataSet.state());
    EXPECT_EQ(4, dataSet.recordCount());
    EXPECT_EQ(3, dataSet.row());
    EXPECT_EQ(10, dataSet.value("cdPesq"));
    EXPECT_TRUE(dataSet.field("cdRefPes").isNull());
    dataSet.setValue("dsNome", "DANIEL");

    // post reads the new identity back into the row: 5, after the table's highest key, 4.
    EXPECT_TRUE(dataSet.post());
    EXPECT_EQ(State::Browse, dataSet.state());
    EXPECT_EQ(5, dataSet.value("cdRefPes"));
    // flClassifRef was left NULL, so the table's default applies.
    EXPECT_EQ((QVariantList{10, "DANIEL", 0, QVariant()}), stored(5));
}

TEST_F(DataSetTest, EditAndPostWriteOnlyTheChangedColumns) {
    dataSet.open();
    dataSet.moveTo(1);
    // Another session changes flClassifRef behind the open result, which still holds the old
    // value.
    sqlite.run("UPDATE RefPes SET flClassifRef = 9 WHERE cdRefPes = 2");
    dataSet.edit();
    EXPECT_EQ(State::Edit, dataSet.state());
    dataSet.setValue("dsNome", "BRUNA");
    EXPECT_TRUE(dataSet.post());
    EXPECT_EQ(State::Browse, dataSet.state());
    // The other session's change survives: the column was not written back.
    EXPECT_EQ((QVariantList{10, "BRUNA", 9, QVariant()}), stored(2));

    // A name changed and set back, plus cdPesq set to its own value, leaves no column changed, so
    // post sends no statement but still returns to Browse.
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
    // cancel must restore both the changed text and the NULL dtIncl.
    dataSet.edit();
    dataSet.setValue("dsNome", "MUDADO");
    dataSet.setValue("dtIncl", QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
    dataSet.cancel();
    EXPECT_EQ(State::Browse, dataSet.state());
    EXPECT_EQ("BRUNO", dataSet.value("dsNome"));
    EXPECT_TRUE(dataSet.field("dtIncl").isNull());

    // Cancelling the appended row drops it, and the cursor goes back to row 1, where it was before
    // append.
    dataSet.append();
    dataSet.setValue("dsNome", "NOVO");
    dataSet.cancel();
    EXPECT_EQ(State::Browse, dataSet.state());
    EXPECT_EQ(3, dataSet.recordCount());
    EXPECT_EQ(1, dataSet.row());
    EXPECT_EQ(QStringList{connection.statements.first()}, connection.statements) << "only the open was sent";
    // tableCount counts the whole table, including the row outside the result.
    EXPECT_EQ(4, tableCount());
}

TEST_F(DataSetTest, RemoveDeletesFromTheTableThenFromTheRows) {
    dataSet.open();
    dataSet.moveTo(1);
    // A refused beforeDelete keeps the row in the table and in the result.
    const auto refusal = refuse(dataSet, &DataSet::beforeDelete);
    EXPECT_FALSE(dataSet.remove());
    EXPECT_EQ(4, tableCount());
    QObject::disconnect(refusal);

    // After row 1 is removed the cursor stays at index 1, now CARLA; removing CARLA, the last row,
    // moves back to ANA.
    EXPECT_TRUE(dataSet.remove());
    EXPECT_EQ(QVariantList(), stored(2));
    EXPECT_EQ(2, dataSet.recordCount());
    EXPECT_EQ("CARLA", dataSet.value("dsNome"));
    EXPECT_TRUE(dataSet.remove());
    EXPECT_EQ("ANA", dataSet.value("dsNome"));
    dataSet.edit();
    // The key is changed only locally; the delete uses the key read from the table, 1.
    dataSet.setValue("cdRefPes", 99);
    EXPECT_TRUE(dataSet.remove()) << "an edited row is deleted by its old key";
    EXPECT_EQ(State::Browse, dataSet.state());
    EXPECT_TRUE(dataSet.isEmpty());
    // Only the row outside the result is left in the table.
    EXPECT_EQ((QVariantList{20, "OUTRA", 1, QVariant()}), stored(4));
    EXPECT_EQ(1, tableCount());

    // The appended row was never stored, so removing it sends nothing.
    dataSet.append();
    connection.statements.clear();
    EXPECT_TRUE(dataSet.remove()) << "an appended row is only dropped";
    EXPECT_TRUE(dataSet.isEmpty());
    EXPECT_EQ(QStringList(), connection.statements);
}

TEST_F(DataSetTest, ValuesChangeOnlyWhileEditing) {
    dataSet.open();
    // setValue outside Edit or Insert throws with this message, post throws in Browse too, and the
    // value is untouched.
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
        // The row is kept so the test can check that the refused post also blocks the move.
        const qsizetype row = dataSet.row();
        dataSet.setValue("cdPesq", 10);
        dataSet.setValue("dsNome", "RECUSADO");
        const auto refusal = refuse(dataSet, &DataSet::beforePost);
        connection.statements.clear();
        EXPECT_FALSE(dataSet.post());
        // first needs the post, which is refused again, so state, row and value stay and nothing
        // is sent.
        dataSet.first();
        EXPECT_EQ(c.state, dataSet.state());
        EXPECT_EQ(row, dataSet.row()) << "moving needs the post";
        EXPECT_EQ("RECUSADO", dataSet.value("dsNome"));
        EXPECT_EQ(QStringList(), connection.statements);

        QObject::disconnect(refusal);
        // With the hook gone the move posts the row, and the test deletes it so the next case
        // starts from the fixture's rows.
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
        // Kept so the test can check that a failed post of an appended row keeps it in the result.
        const qsizetype count = dataSet.recordCount();
        try {
            // The table's NOT NULL rule on dsNome rejects the write, and the error reaches the
            // caller as DbError.
            dataSet.post();
            FAIL() << "no error";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.message().contains("NOT NULL", Qt::CaseInsensitive)) << error.what();
        }
        EXPECT_EQ(c.state, dataSet.state());
        EXPECT_EQ(count, dataSet.recordCount());
        // The NULL stays in place so the value can be corrected and posted again.
        EXPECT_TRUE(dataSet.field("dsNome").isNull());
        EXPECT_EQ(4, tableCount());

        dataSet.setValue("dsNome", "CORRIGIDO");
        EXPECT_TRUE(dataSet.post());
        // For the append, the key used here is the identity the second post filled in.
        EXPECT_EQ("CORRIGIDO", stored(dataSet.value("cdRefPes").toLongLong()).at(1));
    }
}

TEST_F(DataSetTest, UpdatingARowDeletedElsewhereFails) {
    dataSet.open();
    dataSet.edit();
    dataSet.setValue("dsNome", "ANITA");
    // The row is gone from the table, so the update by key finds nothing and throws, and the
    // pending edit is kept.
    sqlite.run("DELETE FROM RefPes WHERE cdRefPes = 1");
    EXPECT_THROW(dataSet.post(), DbError);
    EXPECT_EQ(State::Edit, dataSet.state());
    EXPECT_EQ("ANITA", dataSet.value("dsNome"));
}

TEST_F(DataSetTest, RefreshStaysOnTheSameKey) {
    dataSet.open();
    dataSet.moveTo(1);
    // AAA comes before key 2 in the result, so key 2 moves from row 1 to row 2; refresh follows
    // the key and picks up the new flClassifRef.
    sqlite.run("INSERT INTO RefPes (cdPesq, dsNome) VALUES (10, 'AAA')");
    sqlite.run("UPDATE RefPes SET flClassifRef = 7 WHERE cdRefPes = 2");
    dataSet.refresh();
    EXPECT_EQ(4, dataSet.recordCount());
    EXPECT_EQ(2, dataSet.row());
    EXPECT_EQ(2, dataSet.value("cdRefPes"));
    EXPECT_EQ(7, dataSet.value("flClassifRef"));

    sqlite.run("DELETE FROM RefPes WHERE cdRefPes = 2");
    // With key 2 gone, refresh keeps position 2, which now holds CARLA.
    dataSet.refresh();
    EXPECT_EQ(2, dataSet.row()) << "the same position when the key is gone";
    EXPECT_EQ("CARLA", dataSet.value("dsNome"));

    sqlite.run("DROP TABLE RefPes");
    // A failed refresh throws and leaves the rows it had.
    EXPECT_THROW(dataSet.refresh(), DbError);
    EXPECT_EQ(3, dataSet.recordCount());
    EXPECT_EQ("CARLA", dataSet.value("dsNome"));
}

TEST_F(DataSetTest, HooksComeInOrder) {
    QStringList hooks;
    // recordHooks writes each hook and each state change into the list as text, in the order they
    // happen.
    recordHooks(dataSet, hooks);
    // take hands over the recorded hooks and empties the list for the next step.
    const auto take = [&hooks] { return std::exchange(hooks, {}); };

    dataSet.open();
    EXPECT_EQ((QStringList{"state Browse", "afterScroll"}), take());
    dataSet.append();
    dataSet.setValue("dsNome", "DANIEL");
    // append enters Insert, runs afterInsert and then scrolls to the new row, while setValue
    // records nothing.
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
    // Cancelling an append scrolls back to the previous row, so afterScroll comes twice.
    EXPECT_EQ((QStringList{"beforeInsert", "state Insert", "afterInsert", "afterScroll", "beforeCancel",
                           "state Browse", "afterCancel", "afterScroll"}),
              take());
    dataSet.edit();
    dataSet.setValue("dsNome", "DANIELA");
    dataSet.first();
    // A move with a pending edit asks beforeScroll first, then posts, then scrolls.
    EXPECT_EQ((QStringList{"beforeEdit", "state Edit", "afterEdit", "beforeScroll", "beforePost", "state Browse",
                           "afterPost", "afterScroll"}),
              take());
    dataSet.remove();
    // remove starts and ends in Browse, so no state change is recorded.
    EXPECT_EQ((QStringList{"beforeDelete", "afterDelete", "afterScroll"}), take());
    dataSet.close();
    // close asks before leaving the row, but with nothing to post or scroll to it goes straight to
    // Inactive.
    EXPECT_EQ((QStringList{"beforeScroll", "state Inactive"}), take());
}

TEST_F(DataSetTest, QuotesAndKeywordsAreStoredLiterally) {
    // Quotes, statement separators, a parameter-like :cdPesq and placeholder-like %1 must all be
    // stored exactly as typed, on insert and on update.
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
    // Each value added one row to the table's four.
    EXPECT_EQ(4 + qint64(std::size(values)), tableCount());
}

TEST_F(DataSetTest, NamesMustBePlainIdentifiers) {
    // Table, key, identity and update column names are checked when set: a separator, an empty
    // name, an expression, a dash and a leading digit each throw.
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
    // The failing post keeps the row in Edit, and once the column is marked read-only, in another
    // case, the same post goes through.
    EXPECT_THROW(dataSet.post(), DbError);
    EXPECT_EQ(State::Edit, dataSet.state());
    dataSet.setReadOnlyColumns({"EM DOBRO"});
    EXPECT_TRUE(dataSet.post());
    EXPECT_EQ("X", stored(1).at(1));
}

TEST_F(DataSetTest, OnlyTheTablesColumnsAreWritten) {
    sqlite.run("CREATE TABLE Pesquisa (cdPesq INTEGER PRIMARY KEY, dsPesq VARCHAR(50))");
    sqlite.run("INSERT INTO Pesquisa VALUES (10, 'PESQUISA DEZ')");
    // By default every result column is written, so dsPesq from the joined table breaks the insert
    // into RefPes; marking it read-only or naming the update columns leaves it out.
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
        // A fresh data set each round, so one case's settings do not carry into the next.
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

// On the server @@IDENTITY, which lastIdentity() reads, may be the key a trigger gave another table.
class TriggerKeyConnection : public test::RecordingConnection {
public:
    using RecordingConnection::RecordingConnection;
    // Answers a key no insert here produces, so a passing test shows the key was read in the
    // insert's own batch.
    QVariant lastIdentity() override { return 999; }
};

TEST_F(DataSetTest, TheInsertReadsItsOwnKeyInItsBatch) {
    // Hist's identity starts at 100 and steps by 10, so its first two keys are 100 and 110, while
    // RefPes goes on with 5 and 6.
    sqlite.run("CREATE TABLE Hist (cdHist INT IDENTITY(100, 10) PRIMARY KEY, dsHist VARCHAR(20))");
    TriggerKeyConnection triggers(sqlite);
    const struct {
        const char* select;
        const char* table;
        const char* key;
        qint64 first;
    } cases[] = {
        {"SELECT cdRefPes, dsNome FROM RefPes", "RefPes", "cdRefPes", 5},
        {"SELECT cdHist, dsHist FROM Hist", "Hist", "cdHist", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        DataSet inserts(triggers);
        inserts.setText(c.select);
        inserts.setUpdateTable(c.table, {c.key});
        inserts.setIdentityColumn(c.key);
        inserts.open();
        for (qint64 key : {c.first, c.first + (c.first == 100 ? 10 : 1)}) {
            inserts.append();
            inserts.setValue(inserts.columns().at(1), "NOVO");
            triggers.statements.clear();
            ASSERT_TRUE(inserts.post());
            EXPECT_EQ(key, inserts.value(c.key));
            // A single statement carries both the insert and the identity query.
            EXPECT_EQ(1, triggers.statements.size());
            EXPECT_TRUE(triggers.statements.value(0).endsWith("; SELECT SCOPE_IDENTITY()"));
        }
    }
}

TEST_F(DataSetTest, ColumnsTellTheirTypes) {
    dataSet.open();
    const struct {
        const char* column;
        const char* type;
    } cases[] = {
        {"cdRefPes", "int"}, {"DSNOME", "varchar(50)"}, {"flClassifRef", "smallint"}, {"dtIncl", "datetime"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.type, dataSet.columnType(c.column).name()) << c.column;
        EXPECT_EQ(c.type, dataSet.field(c.column).type().name()) << c.column;
    }
    EXPECT_THROW(dataSet.columnType("nada"), DbError);
    // Computed columns get types as well, and their names still match without case.
    dataSet.setText("SELECT COUNT(*) AS qt, CONVERT(VARCHAR(10), MAX(dtIncl), 103) AS dia FROM RefPes");
    dataSet.open();
    EXPECT_EQ("int", dataSet.columnType("QT").name());
    EXPECT_EQ("varchar(10)", dataSet.columnType("dia").name());
}

// Amounts no double holds exactly go as parameters and come back digit for digit. The embedded
// engine's tables keep 15 significant digits, as they do for a literal.
TEST_F(DataSetTest, ExactNumbersGoAndComeBackWhole) {
    sqlite.run("CREATE TABLE Conta (cdConta INT PRIMARY KEY, vlSaldo MONEY, vlTaxa DECIMAL(38, 10))");
    sqlite.run("INSERT INTO Conta VALUES (1, 0, 0)");
    DataSet contas(connection);
    contas.setText("SELECT cdConta, vlSaldo, vlTaxa FROM Conta");
    contas.setUpdateTable("Conta", {"cdConta"});
    const struct {
        const char* saldo;
        const char* taxa;
        const char* saldoLido;
    } cases[] = {
        {"99999999999.9999", "12345.0123456789", "99999999999.9999"},
        {"-0.1", "0.0000000001", "-0.1000"},
        {"0.3", "0.1", "0.3000"},
        {"12.5", "-12.5", "12.5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saldo);
        contas.open();
        contas.edit();
        contas.setValue("vlSaldo", QVariant::fromValue(*db::Decimal::parse(c.saldo)));
        contas.setValue("vlTaxa", QVariant::fromValue(*db::Decimal::parse(c.taxa)));
        contas.post();
        // refresh reads what the table really stored, not the values held in the row.
        contas.refresh();
        EXPECT_EQ(c.saldoLido, contas.field("vlSaldo").asDecimal().text());
        EXPECT_EQ(*db::Decimal::parse(c.taxa), contas.field("vlTaxa").asDecimal());
        contas.edit();
        // The read-back form, with trailing zeros, is the same amount, so the row does not count
        // as modified.
        contas.setValue("vlSaldo", QVariant::fromValue(*db::Decimal::parse(c.saldoLido)));
        EXPECT_FALSE(contas.isModified()) << "the same amount in another form";
        contas.cancel();
    }
    // Within a batch the engine keeps all 38 digits.
    const db::Decimal wide = *db::Decimal::parse("-1234567890123456789012345678.0123456789");
    // Sent as a parameter within one batch, all 38 digits survive.
    db::Query query(connection);
    query.setText("SELECT CONVERT(DECIMAL(38, 10), :v) AS v");
    query.setParam("v", QVariant::fromValue(wide));
    query.open();
    EXPECT_EQ(wide.text(), query.field("v").asDecimal().text());
    // A comma is not accepted as the decimal separator by asDecimal, and NULL reads as 0.
    EXPECT_THROW(db::Field(QVariant("12,50")).asDecimal(), DbError);
    EXPECT_EQ("0", db::Field(QVariant()).asDecimal().text());
}

} // namespace
