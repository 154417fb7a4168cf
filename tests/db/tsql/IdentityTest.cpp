/*
 * Checks, through the shared embedded-database fixture, how identity columns number new rows and
 * how session counters follow statements and transactions. Each case hands check a batch of
 * several statements and the rows its last result should give, cells joined by '|'. checkRefused
 * pairs a batch with the error text it must raise. typeNames, everyResult and rows read the type
 * names, every result set, or the rows of one batch. SessionCounters adds table t before each
 * test, so every row count below starts from an empty table.
 */
#include "EmbeddedDatabase.h"

using namespace quiral;

namespace {

class IdentityColumns : public test::EmbeddedDatabase {};

// With IDENTITY(10,5) the keys go 10, 15, 20 for each form of insert shown: VALUES without a
// column list, VALUES with one, and INSERT ... SELECT. Table d then shows that keys follow the
// ORDER BY of the source, x before z, and start from d's own seed rather than c's.
TEST_F(IdentityColumns, KeysStartAtTheSeedAndGrowByTheIncrement) {
    check({
        {"CREATE TABLE a (id INT IDENTITY, nome VARCHAR(5)) INSERT INTO a (nome) VALUES ('x') "
         "INSERT INTO a (nome) VALUES ('y') SELECT id, nome FROM a ORDER BY id",
         {"1|x", "2|y"}},
        {"CREATE TABLE b (id INT IDENTITY(1,1) NOT NULL, nome VARCHAR(5)) INSERT INTO b VALUES ('x') "
         "INSERT INTO b VALUES ('y') SELECT id, nome FROM b ORDER BY id",
         {"1|x", "2|y"}},
        {"CREATE TABLE c (nome VARCHAR(5), id INT IDENTITY(10, 5)) INSERT INTO c VALUES ('x') "
         "INSERT INTO c (nome) VALUES ('y') INSERT INTO c (nome) SELECT 'z' SELECT id, nome FROM c ORDER BY "
         "id",
         {"10|x", "15|y", "20|z"}},
        {"CREATE TABLE d (id INT IDENTITY(1,1), nome VARCHAR(5)) "
         "INSERT INTO d (nome) SELECT nome FROM c WHERE nome <> 'y' ORDER BY nome SELECT id, nome FROM d "
         "ORDER BY id",
         {"1|x", "2|z"}},
    });
}

// Two inserts at seed 10, step 5 leave 15 as the last key. The second batch shows that @@IDENTITY
// still holds it on the same connection after the batch that set it has ended.
TEST_F(IdentityColumns, TheLastKeyIsReadBack) {
    check({
        {"CREATE TABLE n (id INT IDENTITY(10,5), nome VARCHAR(5)) "
         "INSERT INTO n (nome) VALUES ('x') INSERT INTO n (nome) VALUES ('y') "
         "SELECT @@IDENTITY, SCOPE_IDENTITY(), IDENT_CURRENT('n')",
         {"15|15|15"}},
        {"SELECT @@IDENTITY", {"15"}},
    });
    // All three ways of reading the last key report decimal(38,0), although the column is INT.
    EXPECT_EQ((QStringList{"decimal(38,0)", "decimal(38,0)", "decimal(38,0)"}),
              typeNames("SELECT @@IDENTITY, SCOPE_IDENTITY(), IDENT_CURRENT('n')"));
}

// IDENT_CURRENT of a table that has no rows yet gives the seed itself, 10.
TEST_F(IdentityColumns, BeforeTheFirstRowTheCurrentKeyIsTheSeed) {
    check({{"CREATE TABLE s (id INT IDENTITY(10,5), nome VARCHAR(5)) SELECT IDENT_CURRENT('s')", {"10"}}});
}

// An INSERT without a column list into a table variable supplies only nome; the identity column is
// skipped and filled as 1 and then 2.
TEST_F(IdentityColumns, ATableVariableFilledWithoutAColumnListSkipsItsIdentity) {
    check({{"DECLARE @t TABLE (id INT IDENTITY(1,1), nome VARCHAR(5)) INSERT INTO @t VALUES ('x') "
            "INSERT INTO @t SELECT 'y' SELECT id, nome FROM @t ORDER BY id",
            {"1|x", "2|y"}}});
}

TEST_F(IdentityColumns, ATableVariableNumbersItsRowsAfreshEachBatch) {
    const QString batch =
        "DECLARE @t TABLE (id INT IDENTITY(1,1), nome VARCHAR(5)) INSERT INTO @t (nome) VALUES ('x') "
        "INSERT INTO @t (nome) VALUES ('y') SELECT id, nome FROM @t ORDER BY id";
    // The same batch run twice yields 1 and 2 both times, so @t and its counter do not outlive the
    // batch that declared it.
    check({{batch, {"1|x", "2|y"}}, {batch, {"1|x", "2|y"}}});
}

// The first table r reaches keys 5 and 6. After DROP and CREATE, the first new row gets 5 again,
// so the counter goes with the table and not with its name.
TEST_F(IdentityColumns, ATableCreatedAgainStartsFromItsSeed) {
    connection->run("CREATE TABLE r (id INT IDENTITY(5,1), v INT) INSERT INTO r (v) VALUES (1) "
                    "INSERT INTO r (v) VALUES (2)");
    check({{"DROP TABLE r CREATE TABLE r (id INT IDENTITY(5,1), v INT) INSERT INTO r (v) VALUES (3) "
            "SELECT id, v FROM r",
            {"5|3"}}});
}

class SessionCounters : public test::EmbeddedDatabase {
protected:
    // Runs after the base constructor, which is why connection can be used here; each test
    // therefore gets a fresh, empty t.
    SessionCounters() { connection->run("CREATE TABLE t (v INT)"); }
};

// Traced: one row is inserted; the UNION adds 2; v > 1 matches 2 and 3; v < 3 turns 1 and 2 into
// 11 and 12; nothing equals 99, so the IF branch runs; nothing exceeds 100; the full delete
// removes 11, 12 and 3. The last batch reads 1 because the batch before it ended with a one-row
// SELECT.
TEST_F(SessionCounters, RowCountIsTheRowsReturnedOrChanged) {
    check({
        {"INSERT INTO t VALUES (1) SELECT @@ROWCOUNT", {"1"}},
        {"INSERT INTO t SELECT 2 UNION ALL SELECT 3 SELECT @@ROWCOUNT", {"2"}},
        {"SELECT v FROM t WHERE v > 1 SELECT @@ROWCOUNT", {"2"}},
        {"UPDATE t SET v = v + 10 WHERE v < 3 SELECT @@ROWCOUNT", {"2"}},
        {"UPDATE t SET v = 0 WHERE v = 99 IF @@ROWCOUNT = 0 SELECT 'none'", {"none"}},
        {"DELETE FROM t WHERE v > 100 SELECT @@ROWCOUNT", {"0"}},
        {"DELETE FROM t SELECT @@ROWCOUNT", {"3"}},
        {"SELECT @@ROWCOUNT", {"1"}},
    });
}

// Each BEGIN raises @@TRANCOUNT by one and each COMMIT lowers it. A single ROLLBACK drops it from
// 2 straight to 0 and undoes the insert, so COUNT(*) is 0.
TEST_F(SessionCounters, TranCountFollowsNestedTransactions) {
    EXPECT_EQ(
        (std::vector<QStringList>{{"0"}, {"1"}, {"2"}, {"1"}, {"0"}}),
        everyResult("SELECT @@TRANCOUNT BEGIN TRAN SELECT @@TRANCOUNT BEGIN TRANSACTION SELECT @@TRANCOUNT "
                    "COMMIT SELECT @@TRANCOUNT COMMIT TRAN SELECT @@TRANCOUNT"));
    EXPECT_EQ((std::vector<QStringList>{{"2"}, {"0"}, {"0"}}),
              everyResult("BEGIN TRAN BEGIN TRAN INSERT INTO t VALUES (1) SELECT @@TRANCOUNT ROLLBACK "
                          "SELECT @@TRANCOUNT SELECT COUNT(*) FROM t"));
    checkRefused({
        {"COMMIT",
         "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION. (line 1, column 1)"},
        {"SELECT 1\nROLLBACK",
         "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION. (line 2, column 1)"},
    });
}

// Traced: rows 1, 2 and 3 are inserted, with savepoint a after row 1 and b after row 2; rolling
// back to b keeps rows 1 and 2. The next batch rolls back to a inside the same still-open
// transaction, leaving one row. Rolling back to a savepoint keeps the transaction open until
// COMMIT, while naming the transaction itself undoes all of it.
TEST_F(SessionCounters, SavepointsUndoPartOfATransaction) {
    check({
        {"BEGIN TRAN INSERT INTO t VALUES (1) SAVE TRAN a INSERT INTO t VALUES (2) SAVE TRANSACTION [b] "
         "INSERT INTO t VALUES (3) ROLLBACK TRAN b SELECT @@TRANCOUNT, COUNT(*) FROM t",
         {"1|2"}},
        {"ROLLBACK TRANSACTION a SELECT @@TRANCOUNT, COUNT(*) FROM t", {"1|1"}},
        {"INSERT INTO t VALUES (4) ROLLBACK TRAN a COMMIT SELECT @@TRANCOUNT, COUNT(*) FROM t", {"0|1"}},
        {"BEGIN TRAN outer_one SAVE TRAN inner_one INSERT INTO t VALUES (5) ROLLBACK TRAN outer_one "
         "SELECT @@TRANCOUNT, COUNT(*) FROM t",
         {"0|1"}},
    });
    // SAVE without TRAN or TRANSACTION is refused as syntax at the name that follows.
    checkRefused({
        {"SAVE TRAN a",
         "Cannot issue SAVE TRANSACTION when there is no active transaction. (line 1, column 1)"},
        {"BEGIN TRAN\nROLLBACK TRAN nada",
         "Cannot roll back nada. No transaction or savepoint of that name was found. (line 2, column 1)"},
        {"SAVE a", "Incorrect syntax near 'a' (line 1, column 6)"},
    });
    // Read after all three refused batches, so it also shows that none of them left a transaction
    // open.
    EXPECT_EQ((QStringList{"0"}), rows("SELECT @@TRANCOUNT")) << "a failed batch undoes the transaction it began";
}

// Table variables ignore ROLLBACK: @tv keeps 2 and the update of 1 to 10, while t loses its row. A
// @tv declared inside the rolled-back transaction still exists and keeps its row. Rolling back to
// savepoint s keeps row 3 in @tv but not in t.
TEST_F(SessionCounters, TableVariablesKeepTheirRowsAcrossRollback) {
    check({
        {"DECLARE @tv TABLE (v INT) INSERT INTO @tv VALUES (1) "
         "BEGIN TRAN INSERT INTO @tv VALUES (2) UPDATE @tv SET v = 10 WHERE v = 1 INSERT INTO t VALUES (2) "
         "ROLLBACK "
         "SELECT v, (SELECT COUNT(*) FROM t) FROM @tv ORDER BY v",
         {"2|0", "10|0"}},
        {"BEGIN TRAN DECLARE @tv TABLE (v INT) INSERT INTO @tv VALUES (1) ROLLBACK "
         "INSERT INTO @tv VALUES (2) SELECT v FROM @tv ORDER BY v",
         {"1", "2"}},
        {"DECLARE @tv TABLE (v INT) BEGIN TRAN SAVE TRAN s INSERT INTO @tv VALUES (3) INSERT INTO t VALUES (3) "
         "ROLLBACK TRAN s COMMIT SELECT v, (SELECT COUNT(*) FROM t) FROM @tv",
         {"3|0"}},
    });
}

} // namespace
