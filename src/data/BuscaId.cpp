#include "BuscaId.h"

#include "AmbienteSql.h"
#include "ArquivoLog.h"
#include "LogIntegracao.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace quiral {

namespace {

constexpr int tentativas = 5;
constexpr int pausa = 3000;
const QString acao = "Entrar em contao com o desenvolvimento informando o cdLog.";

QString parametros(const QString& tabela, const QString& campo) {
    return ". Parametros: pstrNomeTab => " + tabela + " pstrNomeCampo => " + campo;
}

qint64 pedeCodigo(db::Query& procedimento) {
    procedimento.open();
    const qint64 codigo = procedimento.field("NovoCod").asInteger();
    procedimento.close();
    return codigo;
}

} // namespace

qint64 BuscaID(AmbienteSql& ambiente, db::Connection& contadores, db::Connection& geral, const QString& tabela,
               const QString& campo) {
    const ProgramLocation& local = ambiente.local();
    try {
        if (!contadores.isOpen())
            contadores.open();
        db::Query procedimento(contadores);
        procedimento.setText("EXEC BuscaID @Campo = :Campo, @inc = 1");
        procedimento.setParam("Campo", campo);
        qint64 codigo = 0;
        for (int tentativa = 1; tentativa <= tentativas && codigo <= 0; ++tentativa) {
            try {
                codigo = pedeCodigo(procedimento);
                if (codigo < 0)
                    ambiente.relogio().wait(pausa);
            } catch (const db::DbError& erro) {
                codigo = -2;
                GravaArquivoLog(local, ambiente.relogio(), "BuscaID.log",
                                QString("Erro no BuscaID (Tentativa %1) ").arg(tentativa), erro.text());
                GravaLogIntegracao(geral, local, 0, "acFuncDBV5.BuscaID - 3", "",
                                   "Erro ocorrido ao efetuar open na query e passar o NovoCod para o Result. "
                                   "Exceção: " + erro.text() + parametros(tabela, campo),
                                   acao, "");
                ambiente.relogio().wait(pausa);
            }
        }
        return codigo;
    } catch (const db::DbError& erro) {
        GravaArquivoLog(local, ambiente.relogio(), "BuscaID.log", "Erro no BuscaID : ", erro.text());
        GravaLogIntegracao(geral, local, 0, "acFuncDBV5.BuscaID - 4", "",
                           "Erro geral ocorrido na segunda rotina BuscaID. Exceção: " + erro.text() +
                               parametros(tabela, campo),
                           acao, "");
        return -2;
    }
}

} // namespace quiral
