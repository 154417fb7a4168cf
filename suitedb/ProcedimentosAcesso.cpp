#include "ArgumentosSessao.h"
#include "ProcedimentosSessao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

#include <optional>

namespace quiral::suitedb::sessao {

namespace {

// A password holds for this many days after it was changed; the last days before that are warned.
constexpr int diasValidadeSenha = 90;
constexpr int diasAvisoSenha = 5;

enum SituacaoSenha { SenhaValida = 0, SenhaExpirada = 1, SenhaPertoDeExpirar = 2 };

// The password expires 90 days after its last change, or earlier on the date an administrator set
// in dtExpSenha, as long as that date was set after the last change (a change clears it).
std::optional<QDateTime> expiracaoSenha(const std::optional<QDateTime>& alterada,
                                        const std::optional<QDateTime>& marcada) {
    std::optional<QDateTime> expira;
    if (alterada)
        expira = alterada->addDays(diasValidadeSenha);
    if (marcada && (!alterada || *marcada > *alterada) && (!expira || *marcada < *expira))
        expira = marcada;
    return expira;
}

db::ResultSet situacaoSenha(const QString& mensagem, SituacaoSenha situacao) {
    return db::ResultSet{{"DSMENSAGEM", "FLEXPIRADA"}, {mensagem, int(situacao)}};
}

// spVerExpSenhaOper @cdOp: one row, the notice text and 0 (valid), 1 (expired) or 2 (about to
// expire, with the notice). An operator without dates, or unknown, has nothing to expire.
db::ResultSet verificaSenha(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const Argumentos argumentos(chamada, {{"cdOp"}});
    const db::ResultSet operador = engine.run("SELECT dtAlterSenha, dtExpSenha FROM Op WHERE cdOp = :op",
                                              {{"op", argumentos.inteiroObrigatorio("cdOp")}});
    if (operador.rowCount() == 0)
        return situacaoSenha("", SenhaValida);
    const std::optional<QDateTime> expira =
        expiracaoSenha(dataHoraLida(operador.value(0, 0)), dataHoraLida(operador.value(0, 1)));
    const QDateTime agora = engine.now();
    if (!expira)
        return situacaoSenha("", SenhaValida);
    const QString data = expira->toString("dd/MM/yyyy");
    if (*expira <= agora)
        return situacaoSenha("Sua senha de acesso expirou em " + data + ".", SenhaExpirada);
    const qint64 dias = agora.date().daysTo(expira->date());
    if (dias > diasAvisoSenha)
        return situacaoSenha("", SenhaValida);
    const QString quando = dias == 0 ? QString("hoje") : QString("em %1 dia(s)").arg(dias);
    return situacaoSenha("Sua senha de acesso expira " + quando + " (" + data +
                             "). Cadastre uma nova senha pela opção Troca Senha.",
                         SenhaPertoDeExpirar);
}

// SPRETORNADOMINIOS @flSituacao: the working domains in that situation (1 in use, 0 out of use,
// NULL all of them), in the order of their codes.
db::ResultSet listaDominios(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const Argumentos argumentos(chamada, {{"flSituacao", true}});
    const std::optional<qint64> situacao = argumentos.inteiro("flSituacao");
    return engine.run(
        "SELECT cdDominio, dsNomeDominio, dsDataBaseName, dsNumeroIP, dsNomeAliasBDE, dsLoginBanco, "
        "dsSenhaBanco, dsSiteWebService, flBaseCliente FROM Dominio "
        "WHERE :situacao IS NULL OR ISNULL(flSituacao, 1) = :situacao ORDER BY cdDominio",
        {{"situacao", situacao ? QVariant(*situacao) : QVariant()}});
}

} // namespace

void registraAcesso(db::tsql::Catalogue& catalogo) {
    catalogo.addProcedure("spVerExpSenhaOper", verificaSenha);
    catalogo.addProcedure("SPRETORNADOMINIOS", listaDominios);
}

} // namespace quiral::suitedb::sessao
