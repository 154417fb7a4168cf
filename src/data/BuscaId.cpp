/*
 * Allocates new codes from a database counter through the BuscaID stored procedure, retrying after
 * a pause, and records every failure in BuscaID.log and in the integration log. aloca does the
 * work and returns the code with the last error text; BuscaID exposes only the number, while
 * NovoCodigo turns a code below 1 into SemCodigo.
 */
#include "BuscaId.h"

#include "AmbienteSql.h"
#include "ArquivoLog.h"
#include "LogIntegracao.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace quiral {

namespace {

// Five calls at most per allocation; pausa is the wait passed to the clock after a negative code
// or an error.
constexpr int tentativas = 5;
constexpr int pausa = 3000;
const QString acao = "Entrar em contao com o desenvolvimento informando o cdLog.";

QString parametros(const QString& tabela, const QString& campo) {
    return ". Parametros: pstrNomeTab => " + tabela + " pstrNomeCampo => " + campo;
}

// Closing after the read lets the same prepared query be opened again on the next try.
qint64 pedeCodigo(db::Query& procedimento) {
    procedimento.open();
    const qint64 codigo = procedimento.field("NovoCod").asInteger();
    procedimento.close();
    return codigo;
}

// The code and the text of the last error met on the way, empty when none was.
struct Alocacao {
    // Starts at 0 so the retry loop runs at least once.
    qint64 codigo = 0;
    QString erro;
};

Alocacao aloca(AmbienteSql& ambiente, db::Connection& contadores, db::Connection& geral, const QString& tabela,
               const QString& campo) {
    const ProgramLocation& local = ambiente.local();
    Alocacao alocacao;
    try {
        // The connection is opened only when closed; an opening error goes to the outer handler.
        if (!contadores.isOpen())
            contadores.open();
        db::Query procedimento(contadores);
        procedimento.setText("EXEC BuscaID @Campo = :Campo, @inc = 1");
        procedimento.setParam("Campo", campo);
        // Runs while no positive code has come and tries remain. Example: -1, -1, then 17 gives
        // two waits and returns 17; five zeros return 0 with no wait, since only a negative code
        // waits.
        for (int tentativa = 1; tentativa <= tentativas && alocacao.codigo <= 0; ++tentativa) {
            try {
                alocacao.codigo = pedeCodigo(procedimento);
                if (alocacao.codigo < 0)
                    ambiente.relogio().wait(pausa);
            } catch (const db::DbError& erro) {
                // The error text is kept even if a later try succeeds, as only the code is
                // overwritten; it is read only when no code results.
                alocacao = {-2, erro.text()};
                GravaArquivoLog(local, ambiente.relogio(), "BuscaID.log",
                                QString("Erro no BuscaID (Tentativa %1) ").arg(tentativa), erro.text());
                // A database error thrown by this logging escapes the inner handler, ends the loop
                // and is handled by the outer one.
                GravaLogIntegracao(geral, local, 0, "acFuncDBV5.BuscaID - 3", "",
                                   "Erro ocorrido ao efetuar open na query e passar o NovoCod para o Result. "
                                   "Exceção: " + erro.text() + parametros(tabela, campo),
                                   acao, "");
                ambiente.relogio().wait(pausa);
            }
        }
        return alocacao;
    } catch (const db::DbError& erro) {
        // Reached when opening, preparing or logging in the loop fails; an error here in the
        // integration log reaches the caller.
        GravaArquivoLog(local, ambiente.relogio(), "BuscaID.log", "Erro no BuscaID : ", erro.text());
        GravaLogIntegracao(geral, local, 0, "acFuncDBV5.BuscaID - 4", "",
                           "Erro geral ocorrido na segunda rotina BuscaID. Exceção: " + erro.text() +
                               parametros(tabela, campo),
                           acao, "");
        return {-2, erro.text()};
    }
}

QString textoSemCodigo(const QString& campo, const QString& erro) {
    const QString texto = "Não foi possível obter um novo código do contador \"" + campo + "\".";
    // The database's text, when present, follows on its own line.
    return erro.isEmpty() ? texto : texto + "\n" + erro;
}

} // namespace

qint64 BuscaID(AmbienteSql& ambiente, db::Connection& contadores, db::Connection& geral, const QString& tabela,
               const QString& campo) {
    return aloca(ambiente, contadores, geral, tabela, campo).codigo;
}

SemCodigo::SemCodigo(const QString& campo, const QString& erro)
    : std::runtime_error(textoSemCodigo(campo, erro).toStdString()) {}

qint64 NovoCodigo(AmbienteSql& ambiente, db::Connection& contadores, db::Connection& geral,
                  const QString& tabela, const QString& campo) {
    const Alocacao alocacao = aloca(ambiente, contadores, geral, tabela, campo);
    // Covers both 0 (no code after five tries) and -2 (an error).
    if (alocacao.codigo < 1)
        throw SemCodigo(campo, alocacao.erro);
    return alocacao.codigo;
}

} // namespace quiral
