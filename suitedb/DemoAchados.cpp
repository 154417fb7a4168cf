/*
 * Writes the findings a demo item leaves behind, chosen by item kind: personal and commercial
 * references, criminal records, vehicle licensing, owner, driving licence and federal revenue
 * checks. registraAchados dispatches on item.tipo, with any tipo outside 0 to 5 going to the
 * federal revenue check. Each writer then reads item.estado: '+' and 'x' count as concluded, '-'
 * as untouched, and every other state as reserved. Most writers return the points of the
 * restriction they chose, read from TipoRestricao or EnquadLegal. Commercial, criminal and vehicle
 * entries take their codes from counters held in ContextoDemo.
 */
#include "DemoInsercao.h"
#include "DemoSolicitacao.h"

#include <span>

namespace quiral::suitedb {

// '+' and 'x' are the only two concluded states.
static bool concluido(const ItemDemo& item) {
    return item.estado == '+' || item.estado == 'x';
}
// Any state other than '-' that is not concluded counts as reserved, so 'D' and any unlisted state
// land here.
static bool reservado(const ItemDemo& item) {
    return item.estado != '-' && !concluido(item);
}

// Personal references of the person: good ones for an approved item, failed ones for a refused
// one, and one still unclassified while an operator works the item.
static int referenciasPessoais(ContextoDemo& c, const ItemDemo& item) {
    // Each array holds one classification per row to write; the null entry in emAndamento leaves a
    // row unclassified.
    static const QVariant aprovadas[] = {0, 1, 0};
    static const QVariant reprovadas[] = {2, 2, 1};
    static const QVariant emAndamento[] = {0, QVariant()};
    static const char* const nomes[] = {"JOAQUIM MENDES", "TRANSPORTES ZANETTI", "ODETE PRADO",
                                        "AUTO POSTO TREVO"};
    // The approved test runs first, so 'D' takes the approved set even though it is reserved. '-'
    // takes an empty span and writes no rows.
    const auto classificacoes = item.estado == '+' || item.estado == 'D'
                                    ? std::span<const QVariant>(aprovadas)
                                : item.estado == 'x' ? std::span<const QVariant>(reprovadas)
                                : reservado(item)    ? std::span<const QVariant>(emAndamento)
                                                     : std::span<const QVariant>();
    // Rows written per item: three for approved or refused, two for reserved, none for '-'.
    for (const QVariant& classificacao : classificacoes) {
        // The next code is taken per person (MAX + 1 over that CdPFJ), so a person's rows number
        // 1, 2, 3 in order even when they come from different items.
        const int numero = c.conexao
                               .run("SELECT ISNULL(MAX(cdRefPes), 0) + 1 FROM RefPes WHERE CdPFJ = :p",
                                    {{"p", item.sujeito}})
                               .value(0, 0)
                               .toInt();
        // Each row is placed four minutes per code after the item's start, e.g. code 2 is inicio +
        // 480 s.
        const QDateTime momento = item.inicio.addSecs(60LL * 4 * numero);
        // The name cycles through nomes on codigo + numero, e.g. codigo 7 with numero 1 gives
        // index 0. An unclassified row gets no verification date and a waiting remark.
        insere(c.conexao, "RefPes",
               {{"CdPFJ", item.sujeito},
                {"cdRefPes", numero},
                {"dsNome", nomes[(item.codigo + numero) % 4]},
                {"cdTipoRelac", 1 + numero % 4},
                {"dsRua", "RUA DAS ACÁCIAS"},
                {"nrRua", QString::number(100 + numero * 17)},
                {"nrCEP", "01310100"},
                {"dsBairro", "CENTRO"},
                {"CdCid", 1 + item.sujeito % 8},
                {"nrDDD1", "11"},
                {"nrFone1", QString("3%1").arg(2000000 + item.codigo % 1000 * 97 + numero)},
                {"dsObs", classificacao.isNull() ? "Aguardando retorno da ligação." : "Confirmou o vínculo."},
                {"flClassifRef", classificacao},
                {"dtVerificacao", classificacao.isNull() ? QVariant() : QVariant(momento)},
                {"CdPesq", item.codigo},
                {"CdOp", item.operador},
                {"dtIncl", momento},
                {"dtAlter", momento}});
    }
    // Personal references add no points from here.
    return 0;
}

static int pontosDaRestricao(db::Connection& conexao, int restricao) {
    return conexao.run("SELECT nrPontos FROM TipoRestricao WHERE cdTpRestr = :r", {{"r", restricao}})
        .value(0, 0)
        .toInt();
}

// Commercial entry; a refused item carries the bounced cheques that weigh on it.
static int referenciasComerciais(ContextoDemo& c, const ItemDemo& item) {
    // An untouched item gets no commercial entry and scores 0.
    if (item.estado == '-')
        return 0;
    // '+' maps to 101, 'x' to 102, and any reserved state to 104.
    const int restricao = item.estado == '+' ? 101 : item.estado == 'x' ? 102 : 104;
    // The shared counter is advanced before use, so each entry gets a new code, and the cheques
    // below point to that code.
    const int entrada = ++c.comerciais;
    insere(c.conexao, "HistComercial",
           {{"cdHistComerc", entrada},
            {"cdPesq", item.codigo},
            {"CdPFJ", item.sujeito},
            {"cdTpRestr", restricao},
            {"cdTpRestrComerc", -1},
            {"dsOrgaoInf", restricao == 104 ? "SPC BRASIL" : "SERASA"},
            {"dsObs",
             restricao == 101 ? "Nada consta nos órgãos de proteção ao crédito." : "Pendência localizada."},
            {"dtConsulta", item.inicio},
            {"CdOp", item.operador},
            {"dtIncl", item.inicio},
            {"dtAlter", item.inicio}});
    // Only restriction 102 gets cheques, two of them. With entrada 3 they are 850130 and 850131,
    // for 1250.75 and 2080.75, first registered 90 and 120 days before the start.
    for (int cheque = 0; restricao == 102 && cheque < 2; ++cheque)
        insere(c.conexao, "DocsRestricao",
               {{"CDHISTCOMERC", entrada},
                {"CDPFJ", item.sujeito},
                {"TPDOC", 0},
                {"NRDOC", QString("%1").arg(850100 + entrada * 10 + cheque)},
                {"VLDOC", 1250.75 + 830 * cheque},
                {"QTDCHQS", 1},
                {"DTREGOCORRENCIA", item.inicio.addDays(-90 - 30 * cheque)},
                {"DTULTOCORRENCIA", item.inicio.addDays(-60 - 30 * cheque)},
                {"NRBANCONOME", "001 - BANCO DO BRASIL"},
                {"NRAGENCIA", "3344-5"},
                {"DSALINEAMOTIVO", "12 - SEM FUNDOS"},
                {"DSCIDADEOCORRENCIA", "CAMPINAS"},
                {"FLSITUACAO", 0},
                {"CDOP", item.operador},
                {"DTINCL", item.inicio},
                {"DTALTER", item.inicio}});
    return pontosDaRestricao(c.conexao, restricao);
}

// Criminal entry; one item being worked has a divergence of the mother's name found by the CDL
// lookup, so its window opens with a framing 161 entry prepared.
static int antecedentes(ContextoDemo& c, const ItemDemo& item) {
    // A reserved item writes only the mother-name divergence (HistPesqCrim plus a CDL lookup with
    // differing names), writes no HistCriminal row and scores 0.
    if (reservado(item)) {
        insere(c.conexao, "HistPesqCrim", {{"CDPESQ", item.codigo}, {"FLSITNMAE", 2}, {"flFaseNMae", 4}});
        insere(c.conexao, "HistConsultaCDL",
               {{"CDPESQ", item.codigo},
                {"DSNOMEMAE", "MARIA JOSÉ DA SILVA"},
                {"DSNOMEMAECDL", "MARIA JOSEFA DA SILVA"}});
        return 0;
    }
    // An untouched item writes nothing.
    if (!concluido(item))
        return 0;
    const bool negativo = item.estado == 'x';
    // 'x' maps to 157, '+' to 999. Only the refused case fills the victim, the process result and
    // the city.
    const int enquadramento = negativo ? 157 : 999;
    insere(c.conexao, "HistCriminal",
           {{"cdHistCrim", ++c.criminais},
            {"cdPesq", item.codigo},
            {"CdPFJ", item.sujeito},
            {"cdEnquadLegal", enquadramento},
            {"dsOrgaoInf", "TJ - FÓRUM CRIMINAL"},
            {"dsObs", negativo ? "Processo em andamento na 2ª Vara Criminal." : "Certidão negativa emitida."},
            {"DSNOMEVITIMA", negativo ? QVariant("POSTO SERRANO LTDA") : QVariant()},
            {"cdResultProces", negativo ? QVariant(1) : QVariant()},
            {"CdCid", negativo ? QVariant(2) : QVariant()},
            {"dtConsulta", item.inicio},
            {"CdOp", item.operador},
            {"dtIncl", item.inicio},
            {"dtAlter", item.inicio}});
    // The points come from EnquadLegal's vlPontosNegNConc for the chosen framing.
    return c.conexao
        .run("SELECT vlPontosNegNConc FROM EnquadLegal WHERE cdEnquadLegal = :e", {{"e", enquadramento}})
        .value(0, 0)
        .toInt();
}

static int licenciamento(ContextoDemo& c, const ItemDemo& item) {
    if (item.estado == '-')
        return 0;
    // '+' alternates on codigo parity (odd gives 301, even 304), 'x' maps to 303, and any reserved
    // state to 302.
    const int restricao = item.estado == '+' ? (item.codigo % 2 ? 301 : 304) : item.estado == 'x' ? 303 : 302;
    insere(c.conexao, "HistRestrVeic",
           {{"CDHISTRESTRVEIC", ++c.veiculares},
            {"CDPESQ", item.codigo},
            {"CDVEIC", item.sujeito},
            {"CDTPRESTR", restricao},
            {"CDTPRESTRVEIC", -1},
            {"DSOBS", restricao == 303 ? "Ocorrência de furto registrada." : "Consulta ao DETRAN."},
            {"DTCONSULTA", item.inicio},
            {"CDOP", item.operador},
            {"DTINCL", item.inicio},
            {"DTALTER", item.inicio}});
    return pontosDaRestricao(c.conexao, restricao);
}

static int proprietario(ContextoDemo& c, const ItemDemo& item) {
    // Owner and licence checks are written only for concluded items: '+' gives the first code, 'x'
    // the second.
    if (!concluido(item))
        return 0;
    const int restricao = item.estado == '+' ? 401 : 402;
    insere(c.conexao, "HistRestrVeicProp",
           {{"cdVeic", item.sujeito},
            {"cdPesq", item.codigo},
            {"cdTpRestr", restricao},
            {"dsObs",
             restricao == 402 ? "Proprietário no DETRAN difere do informado." : "Proprietário confere."},
            {"CdOp", item.operador},
            {"dtConsulta", item.inicio},
            {"dtIncl", item.inicio},
            {"dtAlter", item.inicio}});
    return pontosDaRestricao(c.conexao, restricao);
}

static int cnh(ContextoDemo& c, const ItemDemo& item) {
    if (!concluido(item))
        return 0;
    const int restricao = item.estado == '+' ? 501 : 502;
    insere(c.conexao, "HistRestrCNH",
           {{"cdPesq", item.codigo},
            {"CdPFJ", item.sujeito},
            {"cdTpRestr", restricao},
            {"dsOrgaoInf", "DETRAN"},
            {"dsObs", restricao == 502 ? "CNH vencida há mais de 30 dias." : "CNH válida."},
            {"dtConsulta", item.inicio},
            {"CdOp", item.operador},
            {"dtIncl", item.inicio},
            {"dtAlter", item.inicio}});
    return pontosDaRestricao(c.conexao, restricao);
}

// The automatic lookup leaves a check for every item (regular, or now and then a name divergence
// or no answer); the operator's classification is saved as a new check.
static int receitaFederal(ContextoDemo& c, const ItemDemo& item) {
    // The person's name is read back from CadastroPFJ, so the subject must already be registered
    // there.
    const QString nome =
        c.conexao.run("SELECT dsNome FROM CadastroPFJ WHERE cdPFJ = :p", {{"p", item.sujeito}})
            .value(0, 0)
            .toString();
    // 'x' always gives 2. Otherwise codigo % 7 picks the result: 3 gives 4, 5 gives 6, and
    // anything else gives 1. For example, codigo 10 gives 4.
    const int situacao = item.estado == 'x' ? 2 : item.codigo % 7 == 3 ? 4 : item.codigo % 7 == 5 ? 6 : 1;
    // For situation 4, " DE " goes after the first word, so "ANA SOUZA" becomes "ANA DE SOUZA" and
    // the names differ.
    const QString nomeReceita =
        situacao == 4 ? nome.section(' ', 0, 0) + " DE " + nome.section(' ', 1) : nome;
    // Both checks share the name, the situation and the try count (3 only for situation 6), and
    // differ only in operator, moment and restriction.
    const auto consulta = [&](int op, const QDateTime& momento, const QVariant& restricao) {
        insere(c.conexao, "HistConsultaCPFRecFed",
               {{"cdPesq", item.codigo},
                {"cdOp", op},
                {"dtConsulta", momento},
                {"cdPFJ", item.sujeito},
                {"cdTpRestr", restricao},
                {"dsNome", nome},
                {"dsNomeRF", nomeReceita},
                {"flSitRF", situacao},
                {"vlQtdeTentativa", situacao == 6 ? 3 : 1},
                {"dsObs", ""},
                {"dtIncl", momento},
                {"dtAlter", momento}});
    };
    // The automatic lookup (operator 0, one minute before the start, no restriction) is written
    // for every item, even an untouched one.
    consulta(0, item.inicio.addSecs(-60), QVariant());
    if (!concluido(item))
        return 0;
    const int restricao = item.estado == '+' ? 601 : 603;
    // The operator's classification is written five minutes after the start as a second check, and
    // only that one scores.
    consulta(item.operador, item.inicio.addSecs(300), restricao);
    return pontosDaRestricao(c.conexao, restricao);
}

int registraAchados(ContextoDemo& contexto, const ItemDemo& item) {
    switch (item.tipo) {
    case 0:
        return referenciasPessoais(contexto, item);
    case 1:
        return referenciasComerciais(contexto, item);
    case 2:
        return antecedentes(contexto, item);
    case 3:
        return licenciamento(contexto, item);
    case 4:
        return proprietario(contexto, item);
    case 5:
        return cnh(contexto, item);
    default:
        return receitaFederal(contexto, item);
    }
}

} // namespace quiral::suitedb
