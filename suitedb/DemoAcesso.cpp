#include "DemoInsercao.h"
#include "DemoPartes.h"
#include "session/CifraTexto.h"

#include <vector>

namespace quiral::suitedb {

// Stored passwords are scrambled with the program's default key.
static QString cifrado(const QString& texto) { return CifraTexto(texto, "kvzlq", true); }

static void criaDominio(db::Connection& conexao) {
    insere(conexao, "Dominio",
           {{"cdDominio", 1},
            {"dsNomeDominio", "BRINTEL"},
            {"dsDataBaseName", "Brintel"},
            {"dsNumeroIP", "localhost"},
            {"dsNomeAliasBDE", "Brintel"},
            {"dsLoginBanco", "sistema"},
            {"dsSenhaBanco", cifrado("_hpwlmezo_")},
            {"dsSiteWebService", "http://localhost/wsbrintel"},
            {"flBaseCliente", 0},
            {"flSituacao", 1}});
}

struct GrupoDireitos {
    int codigo;
    const char* nome;
    std::vector<const char*> aplicacoes;
};

static const std::vector<GrupoDireitos>& grupos() {
    static const std::vector<GrupoDireitos> lista = {
        {1, "ADMINISTRADORES",
         {"500001001", "500001002", "500001003", "500001004", "500001005", "500001006", "500001007", "500001008",
          "500001009", "500001010", "500001011", "500001012", "500001013", "500001014", "500002001"}},
        {2, "SUPERVISORES DE PESQUISA",
         {"500001001", "500001002", "500001003", "500001004", "500001005", "500001006", "500001007", "500001009",
          "500001010", "500001011", "500001013", "500002001"}},
        {3, "PESQUISADORES", {"500001002", "500001003", "500001004", "500001005", "500001006", "500001007", "500001011"}},
        // Clients' web users place requests; they hold no right of this module.
        {4, "CLIENTES WEB", {}},
    };
    return lista;
}

static void criaGrupos(db::Connection& conexao) {
    for (const GrupoDireitos& grupo : grupos()) {
        insere(conexao, "GrupoUsuario",
               {{"cdGrupo", grupo.codigo}, {"dsGrupo", grupo.nome}, {"flRamalLogin", 0}});
        for (const char* aplicacao : grupo.aplicacoes)
            insere(conexao, "AplGrupo", {{"cdGrupo", grupo.codigo}, {"cdApl", aplicacao}});
    }
}

struct OperadorDemo {
    int codigo;
    const char* acesso;
    const char* nome;
    int grupo;
    bool ativo;
    int diasDaSenha;             // since the password was last changed; passwords last 90 days
    const char* senha = nullptr; // the access name followed by "@123" when not given
};

// Passwords are the access name followed by "@123", stored in upper case as the suite keeps them,
// except LUCIA's, stored in mixed case as older accounts were. JOAO's password has expired, ANA's
// expires in four days and BETO is inactive, so each way through the login can be seen.
static constexpr OperadorDemo operadores[] = {
    {1, "DEMO", "OPERADOR DE DEMONSTRAÇÃO", 1, true, 20},
    {2, "PAULO", "PAULO ROBERTO NASCIMENTO", 2, true, 20},
    {15, "MARIA", "MARIA APARECIDA DOS SANTOS", 3, true, 20},
    {16, "JOAO", "JOÃO VICTOR FERREIRA", 3, true, 120},
    {17, "ANA", "ANA CAROLINA MOREIRA", 3, true, 86},
    {18, "BETO", "ROBERTO CARLOS TEIXEIRA", 3, false, 20},
    {20, "LUCIA", "LÚCIA HELENA PRADO", 3, true, 20, "Lucia@123"},
};

static void criaOperador(db::Connection& conexao, const QDateTime& agora, const OperadorDemo& op) {
    const QString acesso = op.acesso;
    insere(conexao, "Op",
           {{"cdOp", op.codigo},
            {"dsNomeAcesso", acesso},
            {"dsNomeOp", op.nome},
            {"dsSenha", op.senha ? QString(op.senha) : acesso + "@123"},
            {"flAtivo", op.ativo ? 1 : 0},
            {"flAdministrador", op.grupo == 1 ? 1 : 0},
            {"dsEmail", acesso.toLower() + "@brintel.com.br"},
            {"cdSetor", 3},
            {"cdGrupo", op.grupo},
            {"nrRamal", QString::number(4100 + op.codigo)},
            {"flRamalLogin", 0},
            {"flUsuarioInterno", 1},
            {"dsSenha1", acesso + "@122"},
            {"dtAlterSenha", agora.addDays(-op.diasDaSenha)},
            {"dtUltimoAcesso", agora.addDays(-1)},
            {"dtIncl", agora.addYears(-2)},
            {"dtAlter", agora.addDays(-op.diasDaSenha)}});
}

// Maximum negative points per item kind: an item above its maximum is concluded as refused.
static void criaParametros(db::Connection& conexao) {
    insere(conexao, "Param",
           {{"SMTP_OPEN", "smtp.brintel.com.br"},
            {"POP_OPEN", "pop.brintel.com.br"},
            {"USMTP_OPEN", "pesquisa@brintel.com.br"},
            {"PSMTP_OPEN", cifrado("Pesq#2024")},
            {"vlMaxPNRefPes", 0},
            {"vlMaxPNRefCom", 5},
            {"vlMaxPNAntCrim", 5},
            {"vlMaxPNDetran", 5},
            {"vlMaxPNProprietario", 5},
            {"vlMaxPNCNH", 5},
            {"vlMaxPNRF", 5}});
}

void criaAcesso(db::Connection& conexao, const QDateTime& agora) {
    criaDominio(conexao);
    criaGrupos(conexao);
    for (const OperadorDemo& op : operadores)
        criaOperador(conexao, agora, op);
    criaParametros(conexao);
}

} // namespace quiral::suitedb
