/*
 * Fills the reference tables that the other pieces point into, each from a static array written
 * row by row through insere. criaReferencias runs the fillers one after another, and inside
 * criaPerfis each group is written after the profiles it lists. The codes here are the ones used
 * elsewhere: profiles 801..821 by the requests, cities 1..8 and issuing bodies 1..3 by the
 * register, professions and vehicle kinds by persons and vehicles, and MOTMANUTVEIC codes by the
 * maintenance history.
 */
#include "DemoInsercao.h"
#include "DemoPartes.h"

namespace quiral::suitedb {

// A code with its description, used by the three plain lookup tables in criaCodigos.
struct Codigo {
    int codigo;
    const char* descricao;
};

// Profiles with the days an approval holds.
struct Perfil {
    int codigo;
    const char* descricao;
    int validade;
};

// The request generators draw profiles 801, 802, 810, 803 and 821 from these codes.
static constexpr Perfil perfis[] = {
    {801, "PESQUISA MOTORISTA AUTÔNOMO", 90}, {802, "PESQUISA MOTORISTA FROTA", 180},
    {803, "PESQUISA VEÍCULO E PROPRIETÁRIO", 180}, {810, "PESQUISA EXPRESSA MOTORISTA", 30}, {821, "EXPIRADOS", 30},
};

// Profile group and its members.
struct GrupoPerfis {
    int codigo;
    const char* nome;
    std::initializer_list<int> perfis;
};

// Each of the five profiles belongs to exactly one group.
static const GrupoPerfis gruposPerfis[] = {
    {1, "MOTORISTAS", {801, 802, 810}},
    {2, "VEÍCULOS", {803}},
    {3, "EXPIRADOS", {821}},
};

static void criaPerfis(db::Connection& conexao, const QDateTime& agora) {
    // Only profile 821 gets an address for expiry mail; the other profiles leave it NULL.
    for (const Perfil& p : perfis)
        insere(conexao, "PAS",
               {{"cdPAS", p.codigo},
                {"dsPAS", p.descricao},
                {"nrDiasValidade", p.validade},
                {"dsEmailExpirado", p.codigo == 821 ? QVariant("expirados@brintel.com.br") : QVariant()}});
    for (const GrupoPerfis& g : gruposPerfis) {
        insere(conexao, "GrupoPAS",
               {{"cdGrupoPAS", g.codigo},
                {"dsGrupoPAS", g.nome},
                {"cdOpIncl", 1},
                {"cdOpAlter", 1},
                {"flSituacao", 1},
                {"dtIncl", agora.addYears(-1)},
                {"dtAlter", agora.addYears(-1)},
                {"cdTpGrupo", 1}});
        // One item row per member profile, so group 1 gets three rows.
        for (int perfil : g.perfis)
            insere(conexao, "GrupoPAsItens", {{"cdGrupoPAS", g.codigo}, {"cdPAS", perfil}});
    }
}

// Express bands: an express request must be answered within the hour; band 13 is the last third,
// running out, where a request also stays once the hour has passed. Colours are 0x00BBGGRR, dark
// enough to read in bold on the white tree.
struct Faixa {
    int sequencia;
    int codigo;
    // The bounds are in minutes; band 11 runs from 0 to 20.
    int inicio;
    int fim;
    int cor;
};

// Each band starts one past the previous band's end. Read as 0x00BBGGRR, 0x000040CC is red CC,
// green 40, blue 00.
static constexpr Faixa faixasExpressas[] = {
    {1, 11, 0, 20, 0x00008000}, // green
    {2, 12, 21, 40, 0x000064A8}, // dark amber
    {3, 13, 41, 60, 0x000040CC}, // deep orange
};

static void criaFaixas(db::Connection& conexao) {
    // Every band row carries request kind 1.
    for (const Faixa& f : faixasExpressas)
        insere(conexao, "FaixasPesquisa",
               {{"cdSeq", f.sequencia},
                {"cdFaixa", f.codigo},
                {"nrTempoIni", f.inicio},
                {"nrTempoFim", f.fim},
                {"flTipoPesq", 1},
                {"cdCorFaixa", f.cor}});
}

// Vehicle kinds 1..6 are the values the register's 1 + n % 6 draws from.
static constexpr Codigo tiposVeiculo[] = {{1, "CAMINHÃO TOCO"}, {2, "CAMINHÃO TRUCK"}, {3, "CAVALO MECÂNICO"},
                                          {4, "CARRETA"},       {5, "BITREM"},         {6, "VUC"}};
// Professions 1 and 2 go to drivers, and 4 and 5 to the other persons.
static constexpr Codigo profissoes[] = {
    {1, "MOTORISTA"}, {2, "MOTORISTA AUTÔNOMO"}, {3, "AJUDANTE DE CARGA"}, {4, "EMPRESÁRIO"}, {5, "COMERCIANTE"}};
static constexpr Codigo relacionamentos[] = {{1, "PARENTE"}, {2, "EX-EMPREGADOR"}, {3, "VIZINHO"}, {4, "AMIGO"}};

static void criaCodigos(db::Connection& conexao) {
    for (const Codigo& t : tiposVeiculo)
        insere(conexao, "TipoVeic", {{"cdTpVeic", t.codigo}, {"dsTpVeic", t.descricao}});
    for (const Codigo& p : profissoes)
        insere(conexao, "Profissao", {{"cdProfis", p.codigo}, {"dsProfis", p.descricao}});
    for (const Codigo& r : relacionamentos)
        insere(conexao, "TipoRelacionamento", {{"cdTipoRelac", r.codigo}, {"dsTipoRelac", r.descricao}});
}

// Restriction kinds by item kind; "NADA CONSTA" (no restriction) weighs nothing.
struct Restricao {
    int codigo;
    int tipoPesquisa;
    const char* descricao;
    int pontos;
    const char* orgao;
};

// The hundreds digit of each code is its item kind, so 302 belongs to kind 3. Kinds 1, 3, 4, 5 and
// 6 are listed.
static constexpr Restricao restricoes[] = {
    {101, 1, "NADA CONSTA", 0, "SERASA"},
    {102, 1, "CHEQUE SEM FUNDO", 10, "SERASA"},
    {103, 1, "PROTESTO EM CARTÓRIO", 10, "CARTÓRIO DE PROTESTOS"},
    {104, 1, "REGISTRO NO SPC", 4, "SPC BRASIL"},
    {301, 3, "NADA CONSTA", 0, "DETRAN"},
    {302, 3, "LICENCIAMENTO ATRASADO", 4, "DETRAN"},
    {303, 3, "ROUBO/FURTO", 99, "DETRAN"},
    {304, 3, "ALIENAÇÃO FIDUCIÁRIA", 0, "DETRAN"},
    {401, 4, "NADA CONSTA", 0, "DETRAN"},
    {402, 4, "PROPRIETÁRIO DIVERGENTE", 10, "DETRAN"},
    {501, 5, "NADA CONSTA", 0, "DETRAN"},
    {502, 5, "CNH VENCIDA", 10, "DETRAN"},
    {503, 5, "CNH SUSPENSA", 99, "DETRAN"},
    {504, 5, "CATEGORIA INCOMPATÍVEL", 10, "DETRAN"},
    {601, 6, "REGULAR", 0, "RECEITA FEDERAL"},
    {602, 6, "PENDENTE DE REGULARIZAÇÃO", 4, "RECEITA FEDERAL"},
    {603, 6, "SUSPENSO", 10, "RECEITA FEDERAL"},
    {604, 6, "CANCELADO", 99, "RECEITA FEDERAL"},
};

// The older kind tables still name a few kinds of old entries.
static void criaRestricoes(db::Connection& conexao) {
    // The completion message exists only for kinds that score points. Kind 104 gets one, while 304
    // scores 0 and stays NULL even though it is not a NADA CONSTA row.
    for (const Restricao& r : restricoes)
        insere(conexao, "TipoRestricao",
               {{"cdTpRestr", r.codigo},
                {"tpPesq", r.tipoPesquisa},
                {"dsTpRestr", r.descricao},
                {"nrPontos", r.pontos},
                {"flSituacao", 1},
                {"dsOrgaoPadrao", r.orgao},
                {"dsMsgEmailConclusao", r.pontos ? QVariant(QString("Consta restrição: ") + r.descricao) : QVariant()}});
    insere(conexao, "TipoRestrCom", {{"cdTpRestrComerc", 1}, {"dsTpRestrComerc", "CHEQUE DEVOLVIDO (CADASTRO ANTIGO)"}});
    insere(conexao, "TipoRestrVeic", {{"cdTpRestrVeic", 1}, {"dsTpRestrVeic", "MULTAS PENDENTES (CADASTRO ANTIGO)"}});
}

// Legal framings; 161 is the divergence of filiation, 999 a clean record.
struct Enquadramento {
    int codigo;
    const char* artigo;
    const char* descricao;
    const char* dispositivo;
    int pontosNaoCondenado;
    // Points when not convicted and when convicted; 999 scores 0 either way.
    int pontosCondenado;
    const char* orgao;
};

// The code equals the article except for 133, which is article 33 of L11343, and for 161 and 999,
// which have no article.
static constexpr Enquadramento enquadramentos[] = {
    {155, "155", "FURTO", "CP", 6, 10, "TJ - FÓRUM CRIMINAL"},
    {157, "157", "ROUBO", "CP", 10, 99, "TJ - FÓRUM CRIMINAL"},
    {171, "171", "ESTELIONATO", "CP", 6, 10, "TJ - FÓRUM CRIMINAL"},
    {180, "180", "RECEPTAÇÃO", "CP", 10, 99, "TJ - FÓRUM CRIMINAL"},
    {133, "33", "TRÁFICO DE DROGAS", "L11343", 99, 99, "POLÍCIA FEDERAL"},
    {161, "-", "DIVERGÊNCIA DE FILIAÇÃO", "CADASTRO", 10, 10, "CDL"},
    {999, "-", "NADA CONSTA", "-", 0, 0, "TJ - FÓRUM CRIMINAL"},
};

static void criaEnquadramentos(db::Connection& conexao, const QDateTime& agora) {
    // dsLonga joins description, provision and article, so 155 gives FURTO (CP art. 155). Unlike
    // restriction kinds, every framing gets a completion message, with points or without.
    for (const Enquadramento& e : enquadramentos)
        insere(conexao, "EnquadLegal",
               {{"cdEnquadLegal", e.codigo},
                {"nrArtigo", e.artigo},
                {"dsCurta", e.descricao},
                {"sgDispLegal", e.dispositivo},
                {"dsLonga", QString(e.descricao) + " (" + e.dispositivo + " art. " + e.artigo + ")"},
                {"vlPontosNegNConc", e.pontosNaoCondenado},
                {"vlPontosNegCondenado", e.pontosCondenado},
                {"dsMsgEmailConclusao", QString("Consta registro de ") + e.descricao},
                {"dsOrgaoPadrao", e.orgao},
                {"cdOp", 1},
                {"dtIncl", agora.addYears(-3)},
                {"dtAlter", agora.addYears(-3)},
                {"flSituacao", 1}});
}

struct Estado {
    int codigo;
    const char* sigla;
    const char* nome;
};

static constexpr Estado estados[] = {{1, "SP", "SÃO PAULO"}, {2, "PR", "PARANÁ"},         {3, "MG", "MINAS GERAIS"},
                                     {4, "GO", "GOIÁS"},     {5, "RS", "RIO GRANDE DO SUL"}, {6, "SC", "SANTA CATARINA"},
                                     {7, "MT", "MATO GROSSO"}};

struct Cidade {
    int codigo;
    int estado;
    const char* nome;
    const char* ddd;
    bool capital;
};

// Cities 1..8 point to states 1..7, and state 1 holds two of them; their codes form the 1..8 range
// that the register's cdCid draws from.
static constexpr Cidade cidades[] = {
    {1, 1, "SÃO PAULO", "11", true},      {2, 1, "CAMPINAS", "19", false}, {3, 2, "CURITIBA", "41", true},
    {4, 3, "BELO HORIZONTE", "31", true}, {5, 4, "GOIÂNIA", "62", true},   {6, 5, "PORTO ALEGRE", "51", true},
    {7, 6, "JOINVILLE", "47", false},     {8, 7, "RONDONÓPOLIS", "66", false},
};

// States, cities, and the bodies that issue identity cards.
static void criaLocalidades(db::Connection& conexao) {
    for (const Estado& e : estados)
        insere(conexao, "Estado", {{"cdUF", e.codigo}, {"dsSiglaUF", e.sigla}, {"dsNomeUF", e.nome}});
    for (const Cidade& c : cidades)
        insere(conexao, "Cidade",
               {{"cdCid", c.codigo},
                {"cdUF", c.estado},
                {"dsNomeCid", c.nome},
                {"nrDDD", c.ddd},
                {"flCapInt", c.capital ? 1 : 0}});
    // Only the first three states get an issuing body, coded like the state, which gives the 1..3
    // range that persons draw from.
    for (const Estado& e : {estados[0], estados[1], estados[2]})
        insere(conexao, "OrgaoEmisRG", {{"cdOrgaEmisRG", e.codigo}, {"dsNomeCurto", "SSP"}, {"cdUF", e.codigo}});
}

// Fixed lists: results of legal processes and causes of vehicle maintenance.
struct ItemFixo {
    const char* chave;
    int codigo;
    const char* descricao;
};

// dsChave selects the list, and codes restart at 1 in each list, so a code is unique only together
// with its key.
static constexpr ItemFixo listasFixas[] = {
    {"SITPROC", 1, "EM ANDAMENTO"},    {"SITPROC", 2, "CONDENADO"},      {"SITPROC", 3, "ABSOLVIDO"},
    {"SITPROC", 4, "ARQUIVADO"},       {"MOTMANUTVEIC", 1, "PANE MECÂNICA"}, {"MOTMANUTVEIC", 2, "PANE ELÉTRICA"},
    {"MOTMANUTVEIC", 3, "TROCA DE PNEUS"}, {"MOTMANUTVEIC", 4, "SINISTRO"},
};

static void criaListasFixas(db::Connection& conexao) {
    // dsCodigo holds the same code as text.
    for (const ItemFixo& i : listasFixas)
        insere(conexao, "ComboFixa",
               {{"dsChave", i.chave}, {"cdCodigo", i.codigo}, {"dsCodigo", QString::number(i.codigo)}, {"dsDesc", i.descricao}});
}

void criaReferencias(db::Connection& conexao, const QDateTime& agora) {
    criaPerfis(conexao, agora);
    criaFaixas(conexao);
    criaCodigos(conexao);
    criaRestricoes(conexao);
    criaEnquadramentos(conexao, agora);
    criaLocalidades(conexao);
    criaListasFixas(conexao);
}

} // namespace quiral::suitedb
