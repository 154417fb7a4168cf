/*
 * Spreads a target's client link and sets its expiry date. propaga reads the requesting client of
 * the request and derives the link type from that client's own row in PFCLI or VEICCLI. It then
 * inserts or updates the target's row, with that type, for every client listed in
 * CliVinculoPesquisa for the requesting client. The three member queries are reused, each closed
 * before its text changes. qryPFCLI_ serves both tipoVinculo and vincula, so each vincula call
 * replaces the earlier result. Writes go through the data module's auxiliary query, and expira
 * runs one UPDATE under a wait cursor.
 */
#include "queue/conclusion/VinculosConclusao.h"

#include "platform/CursorEspera.h"
#include "session/TDmPesquisasNew.h"

namespace quiral {

namespace {

// The link type comes from the database: written as a quoted literal.
QString literalVinculo(const QString& texto) {
    // Doubles each single quote inside the text and wraps it in quotes: O'X becomes 'O''X'.
    return '\'' + QString(texto).replace('\'', "''") + '\'';
}

QString sqlExpiraVinculos(bool pessoa, const QString& valor, const QString& alvo, int cliente) {
    // valor and alvo_ are inserted as text; valor is expected to be already quoted or the word
    // NULL.
    QString sql = pessoa ? "UPDATE PFCLI\nSET    DTEXPPROVISORIA = " + valor + "\nWHERE CDPFJ = " + alvo
                         : "UPDATE VEICCLI\nSET   DTEXPPROVISORIA = " + valor + "\nWHERE CDVEIC = " + alvo;
    if (cliente > 0) {
        const QString c = QString::number(cliente);
        // With a client above 0, only the rows of that client, or of any client sharing a
        // GrupoPesquisaCli group with it, are dated.
        sql += "\nAND (CdCli = " + c + " OR CdCli IN (SELECT DISTINCT GC.CdCli " +
               "FROM GrupoPesquisaCli GC (NOLOCK) " + "INNER JOIN GrupoPesquisaCli GC1 (NOLOCK) " +
               "ON GC1.cdGrupoPesquisa=GC.cdGrupoPesquisa AND " + "GC1.CdCli= " + c + "))";
    }
    return sql;
}

} // namespace

// The target code is kept as text because it is only ever concatenated into statements.
VinculosConclusao::VinculosConclusao(TDmPesquisasNew& dm, bool pessoa, int cdAlvo)
    : dm_(dm), pessoa_(pessoa), alvo_(QString::number(cdAlvo)),
      qrySolPesq_(dm.AdoDb(), nullptr, "qrySolPesq"), qryPFCLI_(dm.AdoDb(), nullptr, "qryPFCLI"),
      qryVincCli_(dm.AdoDb(), nullptr, "qryVincCli") {}

void VinculosConclusao::propaga(int cdSolPesq) {
    qrySolPesq_.close();
    qrySolPesq_.setText("SELECT cdcli, CdPFJ FROM solicitacaopesquisa (NOLOCK) WHERE " +
                        QString(pessoa_ ? "cdPFJ=" : "cdVeic=") + alvo_ +
                        " AND cdSolPesq=" + QString::number(cdSolPesq));
    qrySolPesq_.open();
    // When the request is not found for this target, the client is 0, and the lookups that follow
    // run with CdCli = 0.
    const QString cliente =
        QString::number(qrySolPesq_.isEmpty() ? 0 : qrySolPesq_.field("cdcli").asInteger());
    const QString tipo = tipoVinculo(cliente);
    qryVincCli_.close();
    qryVincCli_.setText("SELECT CdCli, CdVinc FROM CliVinculoPesquisa (NOLOCK)  WHERE CdCli = " + cliente);
    qryVincCli_.open();
    // Every linked client receives the same link type, which is computed once before the loop.
    for (qryVincCli_.first(); !qryVincCli_.eof(); qryVincCli_.next())
        vincula(QString::number(qryVincCli_.field("CdVinc").asInteger()), tipo);
}

void VinculosConclusao::expira(const QString& valor, int cliente) {
    const CursorEspera espera;
    db::Query atualiza(dm_.AdoDb());
    atualiza.setText(sqlExpiraVinculos(pessoa_, valor, alvo_, cliente));
    atualiza.exec();
}

QString VinculosConclusao::tipoVinculo(const QString& cliente) {
    qryPFCLI_.close();
    qryPFCLI_.setText(pessoa_ ? "SELECT cdcli, flVinculo FROM PFCLI (NOLOCK) WHERE CdCli = " + cliente +
                                    " AND CdPFJ = " + alvo_
                              : "SELECT cdcli, flVinculo FROM VeicCLI (NOLOCK) WHERE CdVeic = " + alvo_ +
                                    " AND CdCli = " + cliente);
    qryPFCLI_.open();
    const QString vinculo =
        qryPFCLI_.isEmpty() ? QString() : qryPFCLI_.field("flVinculo").asString().trimmed();
    // "F" becomes "A". No row, or an empty flag, becomes "T". Any other flag is returned trimmed
    // and otherwise unchanged.
    if (vinculo == "F")
        return "A";
    return vinculo.isEmpty() ? "T" : vinculo;
}

void VinculosConclusao::vincula(const QString& vinculado, const QString& tipo) {
    qryPFCLI_.close();
    qryPFCLI_.setText(pessoa_ ? "SELECT cdcli, flVinculo FROM PFCLI (NOLOCK) WHERE CdPFJ = " + alvo_ +
                                    " AND CdCli = " + vinculado
                              : "SELECT cdcli, flVinculo FROM VEICCLI (NOLOCK) WHERE CdVeic = " + alvo_ +
                                    " AND CdCli = " + vinculado);
    qryPFCLI_.open();
    const QString l = literalVinculo(tipo);
    // No existing row means an insert with operator 0 and server dates. An existing row gets its
    // link, operator and both dates overwritten.
    if (qryPFCLI_.isEmpty())
        executa(pessoa_
                    ? "INSERT INTO PfCli (CdPfj, CdCli, FlVinculo, CdOp, DtIncl, DtAlter) VALUES ( " + alvo_ +
                          "," + vinculado + "," + l + ", 0 , GetDate(), " + " GetDate())"
                    : "INSERT INTO VeicCLI (CdVeic, CdCli, DtIncl, CdOpIncl,  FlVinculo, dtAlter) VALUES (" +
                          alvo_ + "," + vinculado + ", GetDate()," + "0, " + l + ", GetDate())");
    else
        executa(pessoa_ ? "UPDATE PFCLI set FlVinculo = " + l + ", CdOp = 0, dtIncl = GetDate(), " +
                              " dtAlter = GetDate() " + "WHERE CdPFJ = " + alvo_ + " AND " +
                              "CdCli = " + vinculado
                        : "UPDATE VEICCLI set FlVinculo = " + l + ", CdOpIncl = 0, dtIncl = GetDate(), " +
                              " dtAlter = GetDate() " + "WHERE CdVeic = " + alvo_ + " AND " +
                              "CdCli = " + vinculado);
}

void VinculosConclusao::executa(const QString& sql) {
    // The shared auxiliary query is closed before its text is replaced and the statement is
    // executed.
    db::Query& aux = dm_.QueryAux();
    aux.close();
    aux.setText(sql);
    aux.exec();
}

} // namespace quiral
