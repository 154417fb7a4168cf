/*
 * Checks the database's formatting functions through single-value queries with named parameters:
 * document numbers, date and time texts, and minute counts spelled out in words. Each test walks a
 * table of inputs and expected values. A failing row prints its input, so it names itself. A null
 * input is expected to come back null.
 */
#include "FuncoesFixture.h"
#include "support/QtPrinters.h"

namespace quiral::suitedb::teste {

namespace {


// One row of a case table: the value bound to the query parameter and the value the query must
// return. Either may be kNulo.
struct CasoFormato {
    QVariant entrada;
    QVariant esperado;
};

using Formatos = BancoComRelogio;

// Eleven digits become 3.3.3-2 groups and trailing blanks are dropped. Ten digits gain a leading
// zero. Fourteen digits take the 2.3.3/4-2 layout. Text that is already formatted, not numeric or
// empty comes back as given.
TEST_F(Formatos, CpfForDisplay) {
    const CasoFormato casos[] = {
        {"12345678901", "123.456.789-01"},
        {"12345678901    ", "123.456.789-01"},
        {"1234567890", "012.345.678-90"},
        {"123.456.789-01", "123.456.789-01"},
        {"12345678000190", "12.345.678/0001-90"},
        {"ABC", "ABC"},
        {"", ""},
        {kNulo, kNulo},
    };
    for (const CasoFormato& caso : casos)
        EXPECT_EQ(valor("SELECT dbo.f_formatarCPF(:cpf) nrCGCCPF", {{"cpf", caso.entrada}}), caso.esperado)
            << caso.entrada.toString().toStdString();
}

TEST_F(Formatos, DateTexts) {
    // The half second never shows: every expected text stops at whole seconds.
    const QDateTime momento(QDate(2026, 3, 5), QTime(8, 7, 6, 500));
    const CasoFormato casos[] = {
        {"D", "05/03/2026"},
        {"d", "05/03/2026"},
        {"H", "08:07:06"},
        {"DH", "05/03/2026 08:07:06"},
    };
    for (const CasoFormato& caso : casos)
        EXPECT_EQ(
            valor("SELECT dbo.FormataDataHora(:dt, :formato)", {{"dt", momento}, {"formato", caso.entrada}}),
            caso.esperado)
            << caso.entrada.toString().toStdString();
    // Without a format argument both date and time are given, the same as DH.
    EXPECT_EQ(valor("SELECT dbo.FormataDataHora(:dt)", {{"dt", momento}}), QVariant("05/03/2026 08:07:06"));
    // A null moment yields an invalid QVariant, not a text.
    EXPECT_FALSE(valor("SELECT dbo.FormataDataHora(NULL, 'D') dtLibera").isValid());
    // Text that is not a date raises db::DbError instead of giving null.
    EXPECT_THROW(valor("SELECT dbo.FormataDataHora('no date', 'D')"), db::DbError);
}

TEST_F(Formatos, ElapsedTimeInWords) {
    // Worked: 1505 = 1440 + 60 + 5, so one day, one hour and five minutes. Units at zero are left
    // out and one takes the singular. The last two parts are joined by 'e'. A negative count is
    // spelled as its magnitude.
    const CasoFormato casos[] = {
        {0, "0 minutos"},
        {1, "1 minuto"},
        {59, "59 minutos"},
        {60, "1 hora"},
        {61, "1 hora e 1 minuto"},
        {1440, "1 dia"},
        {1441, "1 dia e 1 minuto"},
        {1505, "1 dia, 1 hora e 5 minutos"},
        {2 * 1440 + 180 + 2, "2 dias, 3 horas e 2 minutos"},
        {-90, "1 hora e 30 minutos"},
        {kNulo, kNulo},
    };
    for (const CasoFormato& caso : casos)
        EXPECT_EQ(
            valor("SELECT dbo.FORMATADIASHORASEXT(:minutos) TempoDecorrido", {{"minutos", caso.entrada}}),
            caso.esperado)
            << caso.entrada.toString().toStdString();
}

// The maintenance window counts the minutes since the request on the server clock.
TEST_F(Formatos, ElapsedTimeSinceAMaintenanceRequest) {
    // 26 hours and 15 minutes before kAgora is 1575 minutes, which is 1440 + 120 + 15. The
    // expected text therefore needs getDate() to answer kAgora.
    banco->run("INSERT INTO HistManutVeic (cdVeic, dtSolicita, flSituacao) VALUES (5, :dt, 0)",
               {{"dt", kAgora.addSecs(-(26 * 3600 + 15 * 60))}});
    EXPECT_EQ(
        valor("SELECT TOP 1 dbo.FORMATADIASHORASEXT(DateDiff(mi, dtSolicita, getDate())) TempoDecorrido "
              "from HistManutVeic HMV (NOLOCK) WHERE HMV.cdVeic = 5 ORDER BY HMV.cdHistManutVeic DESC "),
        QVariant("1 dia, 2 horas e 15 minutos"));
}

} // namespace

} // namespace quiral::suitedb::teste
