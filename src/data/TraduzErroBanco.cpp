/*
 * Maps a raw database error text to a fixed message for the operator. It checks an ordered table
 * of rules, each a list of fragments matched case-sensitively, either against the text as given or
 * against its copy with a to z upper-cased. The first rule that matches decides. TraduzErroBanco
 * shows the chosen text in an information box, and shows nothing when explicacaoErroBanco returns
 * nullopt.
 */
#include "TraduzErroBanco.h"

#include "platform/MessageBoxes.h"

#include <QStringList>

#include <array>

namespace quiral {

namespace {

const QString emUso = "Este registro está sendo referenciado em outros cadastros e não pode ser excluído!";
const QString duplicidade =
    "Ocorreu duplicidade de valores. Verifique a existência de outro registro com as mesmas informações!";
const QString obrigatorio = "Campo obrigatório não foi preenchido. Verifique!";
const QString aspas = "Não utilize aspas!";
const QString bloqueio = "Outro usuário está alterando um registro que você está tentando acessar. "
                         "Aguarde alguns momentos e tente novamente.";
const QString semCorrespondencia =
    "Valor atribuído para um campo com referência em outra tabela não possui correspondência.";
const QString tempoEsgotado = "O servidor de banco de dados não respondeu dentro do tempo limite e a operação "
                              "foi cancelada. Tente novamente em alguns instantes.";
const QString conexaoPerdida = "A comunicação com o servidor de banco de dados foi interrompida e a operação não "
                               "foi concluída. Tente novamente em alguns instantes: a conexão será refeita.";

// Only a to z change case, as the database texts were matched; accented letters keep theirs.
QString maiusculasAscii(const QString& texto) {
    // "Timeout expired" becomes "TIMEOUT EXPIRED", while 'í' stays lower case. That is why the
    // upper-case fragments below are written "EXCLUíDO" and "POSSíVEL".
    QString resultado = texto;
    for (QChar& c : resultado)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 32);
    return resultado;
}

// Exact-case substring test; an empty fragment list matches nothing.
bool contem(const QString& texto, const QStringList& fragmentos) {
    return std::any_of(fragmentos.begin(), fragmentos.end(),
                       [&](const QString& f) { return texto.contains(f, Qt::CaseSensitive); });
}

struct Regra {
    // Any one fragment is enough for the rule to match.
    QStringList fragmentos;
    // True compares against the upper-cased copy, which makes that rule case-insensitive for a to
    // z; false compares against the raw text.
    bool emMaiusculas;
    // Null only for the duplicate-key rule, which builds its text from the server's message
    // instead.
    const QString* explicacao;
};

// Checked in this order; the first that matches decides. A statement given up or a link lost says
// so first, whatever else the text holds.
const std::array<Regra, 19>& regras() {
    // The array size must equal the number of entries listed.
    static const std::array<Regra, 19> lista{{
        {{"TIMEOUT EXPIRED"}, true, &tempoEsgotado},
        {{"[08S01]", "[08001]", "[08003]", "Communication link failure"}, false, &conexaoPerdida},
        {{"violation of FOREIGN KEY"}, false, &emUso},
        {{"duplicate value", "violation of PRIMARY or UNIQUE KEY"}, false, &duplicidade},
        {{"Field value required"}, false, &obrigatorio},
        {{"Missing right quote"}, false, &aspas},
        {{"non-null values"}, false, &obrigatorio},
        {{"Key value for constraint "}, false, &emUso},
        {{"Cannot insert a null into column", "column does not allow nulls"}, false, &obrigatorio},
        {{"LOCK TIME"}, true, &bloqueio},
        {{"Cannot DELETE", "Attempt to insert the value NULL"}, false, &emUso},
        {{"duplicate key", "duplicate. key"}, false, nullptr},
        {{"00383"}, false, &emUso},
        {{"00805"}, false, &duplicidade},
        {{"00382"}, false, &semCorrespondencia},
        {{"00341"}, false, &obrigatorio},
        {{"DUPLICATE VALUE", "VALORES DUPLICADOS"}, true, &duplicidade},
        {{"MASTER HAS DETAIL", "SER EXCLUíDO", "POSSíVEL EXCLUIR", "MASTER RECORD MISSING"}, true, &emUso},
        {{"INSERT A NULL"}, true, &obrigatorio},
    }};
    return lista;
}

} // namespace

std::optional<QString> explicacaoErroBanco(const QString& erro) {
    // Checked on the raw text before any rule, so an end-of-table notice that also holds another
    // fragment still shows nothing.
    if (contem(erro, {"At beginning of table", "At end of table"}))
        return std::nullopt;
    const QString maiusculo = maiusculasAscii(erro);
    for (const Regra& regra : regras()) {
        // "Timeout expired" matches the first rule through the upper-cased copy. "violation of
        // foreign key" in lower case would not match the third rule, which compares the raw text.
        if (!contem(regra.emMaiusculas ? maiusculo : erro, regra.fragmentos))
            continue;
        // A duplicate key also shows the server's own words, so the operator can tell which key.
        if (!regra.explicacao)
            return duplicidade + "\n\nMensagem do sistema: " + erro;
        return *regra.explicacao;
    }
    // An unrecognised text is shown as it is. An empty error is still returned and shown as an
    // empty message.
    return erro;
}

void TraduzErroBanco(const QString& erro, MessageBoxes& caixas) {
    if (const auto explicacao = explicacaoErroBanco(erro))
        caixas.ok("Informação do Banco de Dados", *explicacao, Icone::Informacao);
}

} // namespace quiral
