/*
 * Adds history rows to the demo: carrier suspensions of drivers, vehicle maintenance cases with
 * one trip each, status changes, contact notes, and web-origin markers for three open requests.
 * Every row refers to codes in the fixed ranges that the other pieces write: persons 2001..,
 * vehicles 3001.., clients 1001.., carriers 1101.. and requests 5001...
 */
#include "DemoInsercao.h"
#include "DemoPartes.h"

namespace quiral::suitedb {

// Suspensions by carriers: one driver still suspended, one released.
static void criaSuspensoes(db::Connection& conexao, const QDateTime& agora) {
    // Status 0 with no release date marks the driver still suspended; the released driver below
    // has dtLibera and the releasing operator.
    insere(conexao, "HistSuspPF",
           {{"CdPFJ", 2015},
            {"dtSusp", agora.addDays(-3)},
            {"dsMotivo", "Desvio de rota sem comunicação à central."},
            {"cdOpIncl", 2},
            {"cdTransp", 1101},
            {"flSituacao", 0}});
    insere(conexao, "HistSuspPF",
           {{"CdPFJ", 2003},
            {"dtSusp", agora.addDays(-40)},
            {"dtLibera", agora.addDays(-25)},
            {"dsMotivo", "Documentação do veículo vencida."},
            {"cdOpIncl", 2},
            {"cdOpLibera", 1},
            {"cdTransp", 1102},
            {"flSituacao", 1}});
}

// Maintenance of vehicles: 0 in maintenance, 1 released, 2 released for one trip. Causes are
// ComboFixa 'MOTMANUTVEIC' codes separated by "|".
static void criaManutencoes(db::Connection& conexao, const QDateTime& agora) {
    struct Manutencao {
        int veiculo;
        int cliente;
        int diasAtras;
        int situacao;
        const char* causas;
    };
    static constexpr Manutencao manutencoes[] = {
        {3004, 1004, 1, 0, "1|3"}, {3005, 1005, 12, 1, "2"}, {3008, 1007, 2, 2, ""}};
    for (const Manutencao& m : manutencoes) {
        // The trip is written first so that its key, assigned by the database, can be read from
        // lastIdentity before the next insert replaces it. Only a released case (1) gets a trip
        // with status 1.
        insere(conexao, "Viagem", {{"cdVeic", m.veiculo}, {"flSituacao", m.situacao == 1 ? 1 : 0}, {"flViagemLogistica", 1}});
        const QVariant viagem = conexao.lastIdentity();
        // The request time is whole days plus 95 minutes back, so one day gives 1535 minutes
        // before now. A releasing operator is set only for states 1 and 2.
        insere(conexao, "HistManutVeic",
               {{"cdVeic", m.veiculo},
                {"cdCli", m.cliente},
                {"dtSolicita", minutosAntes(agora, m.diasAtras * 1440 + 95)},
                {"cdOpInc", 1},
                {"cdOpLibera", m.situacao ? QVariant(2) : QVariant()},
                {"flSituacao", m.situacao},
                {"dsCausaManut", m.causas},
                {"cdViag", viagem}});
        // The vehicle's own maintenance flag is set to the state of its case.
        conexao.run("UPDATE Veiculo SET flSitManut = :sit WHERE cdVeic = :veic",
                    {{"sit", m.situacao}, {"veic", m.veiculo}});
    }
}

// A driver refused and later recommended again, with the contact notes of the research.
static void criaAnotacoes(db::Connection& conexao, const QDateTime& agora) {
    const struct {
        int situacao;
        int anterior;
        int dias;
        const char* observacao;
    } alteracoes[] = {{3, 0, 19, "Antecedente criminal confirmado."},
                      {2, 3, 14, "Processo arquivado; reanálise aprovada."}};
    // The second change's previous status (3) is the first change's new status, so the two rows
    // read as one chain for driver 2032 at client 1007.
    for (const auto& a : alteracoes)
        insere(conexao, "HistAltStatus",
               {{"CdPFJ", 2032},
                {"CdCli", 1007},
                {"dsObs", a.observacao},
                {"dtAlt", agora.addDays(-a.dias)},
                {"flSit", a.situacao},
                {"flSitAnt", a.anterior},
                {"CdOp", 2}});
    const struct {
        int pessoa;
        int veiculo;
        int minutos;
        const char* texto;
    } ligacoes[] = {{2010, 0, 40, "Liguei para a referência JOAQUIM MENDES: não atendeu. Tentar após as 14h."},
                    {2010, 0, 15, "Referência confirmou que o motorista trabalhou 3 anos na empresa."},
                    {0, 3008, 30, "Proprietário informou que o veículo foi vendido há 2 meses."}};
    // Each note concerns either a person or a vehicle; a zero code stands for the other one and is
    // written as NULL.
    for (const auto& l : ligacoes)
        insere(conexao, "HistLigacoesPFJ",
               {{"cdPFJ", l.pessoa ? QVariant(l.pessoa) : QVariant()},
                {"cdVeic", l.veiculo ? QVariant(l.veiculo) : QVariant()},
                {"dsInformativo", l.texto},
                {"dtIncl", minutosAntes(agora, l.minutos)},
                {"dtAlter", minutosAntes(agora, l.minutos)},
                {"cdOp", 17}});
}

void criaHistoricos(db::Connection& conexao, const QDateTime& agora) {
    criaSuspensoes(conexao, agora);
    criaManutencoes(conexao, agora);
    criaAnotacoes(conexao, agora);
    // Requests that came through the web site; the queue leaves them out unless its filter asks.
    for (int solicitacao : {5002, 5015, 5027})
        insere(conexao, "AutomacaoOcorrencia", {{"tpOcorrencia", 1}, {"cdChave", solicitacao}});
}

} // namespace quiral::suitedb
