#include "queue/conclusion/GravacaoConclusao.h"

#include "platform/MessageBoxes.h"
#include "queue/TDmPesquisasNew.h"
#include "queue/conclusion/AvisosConclusao.h"
#include "queue/conclusion/SituacoesConclusao.h"
#include "queue/tree/RegistrosArvore.h"
#include "widgets/CursorEspera.h"

namespace quiral {

namespace {

// Validated requests (3 and 4) keep the registration's provisional date unless refused.
constexpr int primeiroTipoValidado = 3;

QString valorDataExpiracao(const std::optional<QDate>& data) {
    return data ? "'" + data->toString("yyyy-MM-dd") + "'" : QString("NULL");
}

// The link type comes from the database: written as a quoted literal.
QString literalVinculo(const QString& texto) {
    return '\'' + QString(texto).replace('\'', "''") + '\'';
}

// Made once, at the first approval, and kept; a refused request reads none.
QString sqlSenha(int cdSolPesq) {
    return "DECLARE @dsSenha varchar(250)\n"
           "DECLARE @cdSolPesq int\n"
           "SET @cdSolPesq = " +
           QString::number(cdSolPesq) +
           "\n"
           "IF EXISTS (SELECT cdSolPesq FROM SolicitacaoPesquisa (NOLOCK) WHERE cdSolPesq = @cdSolPesq "
           "AND stSolPesq IN (6, 7) AND dsSenha IS NULL)\n"
           "BEGIN\n"
           "  SELECT @dsSenha = CONVERT(VARCHAR(20),GETDATE(),103) + ' ' + "
           "CONVERT(VARCHAR(30),GETDATE(),108) + "
           "CONVERT(VARCHAR(50),isnull(CDPFJ,CDVEIC)) FROM SolicitacaoPesquisa (NOLOCK) WHERE cdSolPesq = "
           "@cdSolPesq\n"
           "  update SolicitacaoPesquisa set dsSenha = @dsSenha where cdSolPesq = @cdSolPesq\n"
           "END\n"
           "ELSE\n"
           "  SELECT @dsSenha = dsSenha FROM SolicitacaoPesquisa (NOLOCK) WHERE cdSolPesq = @cdSolPesq "
           "AND dsSenha IS NOT NULL\n"
           "select @dsSenha dsSenha";
}

QString sqlExpiraVinculos(bool pessoa, const QString& valor, const QString& alvo, int cliente) {
    QString sql = pessoa ? "UPDATE PFCLI\nSET    DTEXPPROVISORIA = " + valor + "\nWHERE CDPFJ = " + alvo
                         : "UPDATE VEICCLI\nSET   DTEXPPROVISORIA = " + valor + "\nWHERE CDVEIC = " + alvo;
    if (cliente > 0) {
        const QString c = QString::number(cliente);
        sql += "\nAND (CdCli = " + c + " OR CdCli IN (SELECT DISTINCT GC.CdCli " +
               "FROM GrupoPesquisaCli GC (NOLOCK) " + "INNER JOIN GrupoPesquisaCli GC1 (NOLOCK) " +
               "ON GC1.cdGrupoPesquisa=GC.cdGrupoPesquisa AND " + "GC1.CdCli= " + c + "))";
    }
    return sql;
}

} // namespace

GravacaoConclusao::GravacaoConclusao(RecursosGravacao recursos)
    : r_(recursos), qrySolPesq_(recursos.dm.AdoDb(), nullptr, "qrySolPesq"),
      qryPFCLI_(recursos.dm.AdoDb(), nullptr, "qryPFCLI"),
      qryVincCli_(recursos.dm.AdoDb(), nullptr, "qryVincCli") {}

std::optional<int> GravacaoConclusao::grava(const SolicitacaoConcluida& solicitacao,
                                            const EscolhaConclusao& escolha) {
    const std::optional<int> resultado = veredito(solicitacao, escolha.aprovada);
    if (!resultado)
        return std::nullopt;
    const TDadosSolic& dados = solicitacao.dados;
    gravaVeredito(dados.cdSolPesq, *resultado, escolha.observacao);
    if (*resultado == situacaoConclusao::negativada)
        r_.avisos.avisaReanalise(dados, solicitacao.pessoa);
    const QString valor = valorDataExpiracao(escolha.expiracao);
    if (dados.flTipoPesq < primeiroTipoValidado || *resultado == situacaoConclusao::negativada)
        expiraCadastro(solicitacao, valor);
    const int cliente = *resultado == situacaoConclusao::negativada ? 0 : clienteDaSolicitacao(solicitacao);
    const QString senhaConsulta = senha(dados.cdSolPesq);
    ofereceEmail(solicitacao, *resultado, senhaConsulta);
    propagaVinculos(solicitacao);
    expiraVinculos(solicitacao, valor, cliente);
    return resultado;
}

std::optional<int> GravacaoConclusao::veredito(const SolicitacaoConcluida& solicitacao,
                                               bool aprovadaEscolhida) {
    const int situacao = solicitacao.dados.stSolPesq;
    if (aprovadaEscolhida) {
        if (situacao != situacaoConclusao::comNegativacoes)
            return situacaoConclusao::aprovada;
        if (!confirma("Esta solicitação possui negativações.\nDeseja aprová-la mesmo assim?"))
            return std::nullopt;
        return situacaoConclusao::aprovadaComRessalvas;
    }
    if (situacao == situacaoConclusao::semNegativacoes &&
        solicitacao.itens == situacaoConclusao::itensCompletos &&
        !confirma("Esta solicitação não apresentou negativações.\nDeseja negativá-la mesmo assim?"))
        return std::nullopt;
    return situacaoConclusao::negativada;
}

bool GravacaoConclusao::confirma(const QString& texto) {
    return r_.caixas.show({"Confirmação", texto, Icone::Pergunta, Botao::Ok | Botao::Cancelar, Botao::Ok}) ==
           Botao::Ok;
}

void GravacaoConclusao::gravaVeredito(int cdSolPesq, int resultado, const QString& observacao) {
    db::Query& conclusao = r_.dm.qryConcSolic();
    conclusao.setParam("stSolPesq", resultado);
    conclusao.setParam("dsObs", observacao);
    conclusao.setParam("cdOpConc", r_.operador);
    conclusao.setParam("cdSolPesq", cdSolPesq);
    conclusao.exec();
}

void GravacaoConclusao::expiraCadastro(const SolicitacaoConcluida& solicitacao, const QString& valor) {
    const QString alvo = QString::number(solicitacao.dados.cdAlvo);
    executaAux(solicitacao.pessoa
                   ? "UPDATE PF SET DTEXPPROVISORIA = " + valor + " WHERE CDPFJ = " + alvo
                   : "UPDATE VEICULO SET DTEXPPROVISORIA = " + valor + " WHERE CDVEIC = " + alvo);
}

int GravacaoConclusao::clienteDaSolicitacao(const SolicitacaoConcluida& solicitacao) {
    const TDadosSolic& dados = solicitacao.dados;
    db::Query& aux = r_.dm.QueryAux();
    aux.close();
    aux.setText("SELECT CDCLI FROM SOLICITACAOPESQUISA (NOLOCK)\n" +
                QString(solicitacao.pessoa ? "WHERE CDPFJ = " : "WHERE CDVEIC = ") +
                QString::number(dados.cdAlvo) + "\nAND CDSOLPESQ = " + QString::number(dados.cdSolPesq));
    aux.open();
    return aux.isEmpty() ? 0 : static_cast<int>(aux.field(0).asInteger());
}

// Without a password the conclusion goes on: the client can still be told the verdict.
QString GravacaoConclusao::senha(int cdSolPesq) {
    try {
        return r_.dm.selecionaValor(sqlSenha(cdSolPesq)).toString();
    } catch (const std::exception&) {
        r_.caixas.ok(
            "Atenção",
            "Problemas durante a tentativa de geração/atualização da senha da solicitação da pesquisa!",
            Icone::Aviso);
        return {};
    }
}

void GravacaoConclusao::ofereceEmail(const SolicitacaoConcluida& solicitacao, int resultado,
                                     const QString& senha) {
    db::Query& habilita = r_.dm.qryHabilitaDlgEmail();
    habilita.close();
    habilita.setParam("cdSolPesq", solicitacao.dados.cdSolPesq);
    habilita.open();
    const bool enviar = !habilita.isEmpty() && habilita.field("Enviar").asInteger() == 1;
    habilita.close();
    if (!enviar || !solicitacao.dados.flEnviaResultPesq)
        return;
    const Botao resposta =
        r_.caixas.show({"Confirmação!", "Deseja enviar email do resultado da pesquisa para o Cliente?",
                        Icone::Pergunta, Botao::Sim | Botao::Nao, Botao::Sim});
    if (resposta == Botao::Sim)
        r_.avisos.enviaEmailResultado(solicitacao.dados, solicitacao.pessoa, resultado, senha);
}

// The target gets, with every client linked to the request's client, the link it has with that
// client; an employee ("F") of one is an aggregate ("A") of the others.
void GravacaoConclusao::propagaVinculos(const SolicitacaoConcluida& solicitacao) {
    const TDadosSolic& dados = solicitacao.dados;
    const QString alvo = QString::number(dados.cdAlvo);
    qrySolPesq_.close();
    qrySolPesq_.setText("SELECT cdcli, CdPFJ FROM solicitacaopesquisa (NOLOCK) WHERE " +
                        QString(solicitacao.pessoa ? "cdPFJ=" : "cdVeic=") + alvo +
                        " AND cdSolPesq=" + QString::number(dados.cdSolPesq));
    qrySolPesq_.open();
    const QString cliente =
        QString::number(qrySolPesq_.isEmpty() ? 0 : qrySolPesq_.field("cdcli").asInteger());
    const QString tipo = tipoVinculo(solicitacao, cliente);
    qryVincCli_.close();
    qryVincCli_.setText("SELECT CdCli, CdVinc FROM CliVinculoPesquisa (NOLOCK)  WHERE CdCli = " + cliente);
    qryVincCli_.open();
    for (qryVincCli_.first(); !qryVincCli_.eof(); qryVincCli_.next())
        vinculaCliente(solicitacao, QString::number(qryVincCli_.field("CdVinc").asInteger()), tipo);
}

QString GravacaoConclusao::tipoVinculo(const SolicitacaoConcluida& solicitacao, const QString& cliente) {
    const QString alvo = QString::number(solicitacao.dados.cdAlvo);
    qryPFCLI_.close();
    qryPFCLI_.setText(solicitacao.pessoa
                          ? "SELECT cdcli, flVinculo FROM PFCLI (NOLOCK) WHERE CdCli = " + cliente +
                                " AND CdPFJ = " + alvo
                          : "SELECT cdcli, flVinculo FROM VeicCLI (NOLOCK) WHERE CdVeic = " + alvo +
                                " AND CdCli = " + cliente);
    qryPFCLI_.open();
    const QString vinculo =
        qryPFCLI_.isEmpty() ? QString() : qryPFCLI_.field("flVinculo").asString().trimmed();
    if (vinculo == "F")
        return "A";
    return vinculo.isEmpty() ? "T" : vinculo;
}

void GravacaoConclusao::vinculaCliente(const SolicitacaoConcluida& solicitacao, const QString& vinculado,
                                       const QString& tipo) {
    const QString alvo = QString::number(solicitacao.dados.cdAlvo);
    const bool pessoa = solicitacao.pessoa;
    qryPFCLI_.close();
    qryPFCLI_.setText(pessoa ? "SELECT cdcli, flVinculo FROM PFCLI (NOLOCK) WHERE CdPFJ = " + alvo +
                                   " AND CdCli = " + vinculado
                             : "SELECT cdcli, flVinculo FROM VEICCLI (NOLOCK) WHERE CdVeic = " + alvo +
                                   " AND CdCli = " + vinculado);
    qryPFCLI_.open();
    const QString l = literalVinculo(tipo);
    if (qryPFCLI_.isEmpty())
        executaAux(
            pessoa ? "INSERT INTO PfCli (CdPfj, CdCli, FlVinculo, CdOp, DtIncl, DtAlter) VALUES ( " + alvo +
                         "," + vinculado + "," + l + ", 0 , GetDate(), " + " GetDate())"
                   : "INSERT INTO VeicCLI (CdVeic, CdCli, DtIncl, CdOpIncl,  FlVinculo, dtAlter) VALUES (" +
                         alvo + "," + vinculado + ", GetDate()," + "0, " + l + ", GetDate())");
    else
        executaAux(pessoa ? "UPDATE PFCLI set FlVinculo = " + l + ", CdOp = 0, dtIncl = GetDate(), " +
                                " dtAlter = GetDate() " + "WHERE CdPFJ = " + alvo + " AND " +
                                "CdCli = " + vinculado
                          : "UPDATE VEICCLI set FlVinculo = " + l + ", CdOpIncl = 0, dtIncl = GetDate(), " +
                                " dtAlter = GetDate() " + "WHERE CdVeic = " + alvo + " AND " +
                                "CdCli = " + vinculado);
}

void GravacaoConclusao::expiraVinculos(const SolicitacaoConcluida& solicitacao, const QString& valor,
                                       int cliente) {
    const CursorEspera espera;
    db::Query atualiza(r_.dm.AdoDb());
    atualiza.setText(
        sqlExpiraVinculos(solicitacao.pessoa, valor, QString::number(solicitacao.dados.cdAlvo), cliente));
    atualiza.exec();
}

void GravacaoConclusao::executaAux(const QString& sql) {
    db::Query& aux = r_.dm.QueryAux();
    aux.close();
    aux.setText(sql);
    aux.exec();
}

} // namespace quiral
