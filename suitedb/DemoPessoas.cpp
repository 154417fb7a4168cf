/*
 * Builds the fixed demo register of 44 persons and 24 vehicles, with every value derived from the
 * index n so that each run writes the same rows. Names come from rotating through the name lists,
 * and a person's parents carry the matching surnames. Each vehicle's owner comes from
 * proprietarioDoVeiculo, which is also exported. Persons are written before vehicles because
 * owners point at persons 2037..2044.
 */
#include "DemoDocumentos.h"
#include "DemoInsercao.h"
#include "DemoPartes.h"

namespace quiral::suitedb {

static constexpr const char* prenomes[] = {
    "JOSÉ",    "ANTÔNIO", "FRANCISCO", "CARLOS", "PAULO",   "PEDRO",  "LUCAS",  "MARCOS", "LUIZ",    "GABRIEL",
    "RAFAEL",  "DANIEL",  "MARCELO",   "BRUNO",  "EDUARDO", "FELIPE", "RODRIGO", "MANOEL", "SEBASTIÃO", "VALDIR",
    "CLAUDIO", "JORGE",   "ADRIANA",   "SANDRA", "ROSÂNGELA"};
static constexpr const char* sobrenomes[] = {
    "SILVA",  "SANTOS", "OLIVEIRA", "SOUZA",   "RODRIGUES", "FERREIRA", "ALVES",  "PEREIRA", "LIMA",   "GOMES",
    "COSTA",  "RIBEIRO", "MARTINS", "CARVALHO", "ALMEIDA",  "LOPES",    "SOARES", "FERNANDES", "VIEIRA", "BARBOSA",
    "ROCHA",  "DIAS",   "NASCIMENTO"};
static constexpr const char* maes[] = {"MARIA", "ANA", "FRANCISCA", "ANTÔNIA", "ADRIANA", "JULIANA", "MÁRCIA",
                                       "FERNANDA", "PATRÍCIA", "ALINE", "SANDRA", "TEREZA", "RITA"};

// The index wraps modulo the list size, so callers may pass any non-negative index.
static QString nomeDe(const char* const* lista, int tamanho, int i) { return lista[i % tamanho]; }

// The mother's surname, then the father's, never the same one.
static int sobrenomeMaterno(int n) { return (n * 7 + 3) % int(std::size(sobrenomes)); }
// An offset of 5 to 15 on a list of 23 surnames never lands back on the same one; n = 0 gives
// surnames 3 and 8. The sum may pass 22, which nomeDe wraps.
static int sobrenomePaterno(int n) { return sobrenomeMaterno(n) + 5 + n % 11; }

QString nomePessoa(int n) {
    return nomeDe(prenomes, std::size(prenomes), n) + " " + nomeDe(sobrenomes, std::size(sobrenomes), sobrenomeMaterno(n)) +
           " " + nomeDe(sobrenomes, std::size(sobrenomes), sobrenomePaterno(n));
}

// The mother carries the person's first (maternal) surname and nomePai the second one, so the
// parents agree with the person's name.
static QString nomeMae(int n) {
    return nomeDe(maes, std::size(maes), n * 5) + " " + nomeDe(sobrenomes, std::size(sobrenomes), sobrenomeMaterno(n));
}

static QString nomePai(int n) {
    return nomeDe(prenomes, std::size(prenomes), n * 3 + 1) + " " +
           nomeDe(sobrenomes, std::size(sobrenomes), sobrenomePaterno(n));
}

// Person n of the made-up register (CadastroPFJ and PF; Motorista for a driver) under the code.
static void criaPessoa(db::Connection& conexao, const QDateTime& agora, int codigo, int n, bool motorista) {
    insere(conexao, "CadastroPFJ",
           {{"cdPFJ", codigo},
            {"nrCGCCPF", cpfDeBase(104729000 + qint64(n) * 7919)},
            {"dsNome", nomePessoa(n)},
            {"flTipoPessoa", "F"},
            {"cdCid", 1 + n % 8},
            {"dtIncl", agora.addDays(-400 + n)},
            {"dtAlter", agora.addDays(-30)}});
    // Day 1 + n * 7 % 28 stays within 1..28 and is valid in any month. Issuing body 1..3 and city
    // 1..8 match the rows that criaReferencias writes. Drivers get profession 1 or 2 and the
    // others 4 or 5. Every ninth person from n = 4 has no father.
    insere(conexao, "PF",
           {{"cdPFJ", codigo},
            {"nrIdent", QString::number(20000000 + n * 37129)},
            {"cdOrgaEmisRG", 1 + n % 3},
            {"dtNasc", QDate(1962 + n % 36, 1 + n % 12, 1 + n * 7 % 28)},
            {"dsMae", nomeMae(n)},
            {"dsPai", n % 9 == 4 ? QVariant() : QVariant(nomePai(n))},
            {"cdProfis", motorista ? 1 + n % 2 : 4 + n % 2},
            {"cdCid", 1 + n * 3 % 8}});
    if (motorista)
        // Some licences are already past their expiry, as a real register holds them.
        insere(conexao, "Motorista",
               {{"cdMot", codigo},
                {"dtVctoCNH", agora.date().addDays(n % 9 == 0 ? -45 : 200 + n * 11)}});
}

// Vehicle n (from 0) is Veiculo 3001 + n; without owner when n is in the list below, otherwise
// owned by a carrier (n % 3 == 1) or by one of the owner-drivers 2037..2044.
static constexpr int semProprietario[] = {5, 10, 12, 16};

// Vehicle 3008 (n = 7) is not in the list and 7 % 3 == 1, so its owner is carrier 1101 + 3 = 1104;
// vehicle 3001 (n = 0) goes to 2037.
int proprietarioDoVeiculo(int veiculo) {
    const int n = veiculo - 3001;
    for (int sem : semProprietario)
        if (n == sem)
            return 0;
    return n % 3 == 1 ? 1101 + n % 4 : 2037 + n % 8;
}

static void criaVeiculo(db::Connection& conexao, const QDateTime& agora, int n) {
    const int codigo = 3001 + n;
    const int proprietario = proprietarioDoVeiculo(codigo);
    // The Renavam stays eleven digits: n = 23 gives 12271604913.
    insere(conexao, "Veiculo",
           {{"cdVeic", codigo},
            {"nrPlaca", n % 2 == 0 ? placaAntiga(4321 + n * 613) : placaMercosul(2718 + n * 577)},
            {"cdPropVeic", proprietario ? QVariant(proprietario) : QVariant()},
            {"cdTpVeic", 1 + n % 6},
            {"nrRenavam", QString::number(10000000000LL + n * 98765431LL).left(11)},
            {"dtIncl", agora.addDays(-300 + n)},
            {"dtAlter", agora.addDays(-20)}});
}

void criaPessoasEVeiculos(db::Connection& conexao, const QDateTime& agora) {
    // Persons 2001..2044: drivers, the last four only owners of vehicles.
    for (int n = 0; n < 44; ++n)
        criaPessoa(conexao, agora, 2001 + n, n, n < 40);
    for (int n = 0; n < 24; ++n)
        criaVeiculo(conexao, agora, n);
}

} // namespace quiral::suitedb
