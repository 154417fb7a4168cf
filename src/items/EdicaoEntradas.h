#pragma once

#include "platform/MessageBoxes.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace quiral {

class Clock;

namespace db {
class DataSet;
}

// A column that must not be blank (NULL, or text of blanks only), and the message when it is.
struct CampoExigido {
    QString coluna;
    QString mensagem;
    // Only a new entry is checked.
    bool soAoInserir = false;
};

// Where the key of a new entry comes from.
struct ChaveNova {
    enum class Origem { Nenhuma, Identidade, Contador, Calculada };
    Origem origem = Origem::Nenhuma;
    QString coluna;
    // The counter's name in the counters table.
    QString contador;
};

// How one list of entries is edited: the table it writes, what the save question offers and what
// "Não" does, whether moving away asks, the required columns in the order they are checked, the
// new key, and the stamps of every post.
struct RegrasEdicao {
    QString tabela;
    QStringList colunasChave;
    QStringList somenteLeitura;
    ChaveNova chave;
    Botoes botoes = Botao::Sim | Botao::Nao | Botao::Cancelar;
    // "Não" discards the pending entry and lets what asked go on; without it the entry is kept
    // for a later Salvar and what asked stops.
    bool naoSegue = true;
    // Moving away from a changed entry asks; without it the entry is saved without a question.
    bool perguntaAoMover = true;
    std::vector<CampoExigido> exigidos;
    // Columns set to now on insert, and when an existing entry is saved again.
    QStringList agoraAoInserir;
    QStringList agoraAoAlterar;
    // Set on every post: the moment and the operator; empty where the list has no such column.
    QString colunaAlteracao = "dtAlter";
    QString colunaOperador = "CdOp";
};

// Editing a list of entries, without widgets: the save question and its answers (asked for the
// list, then for each detail list hanging on it, in that order), the question before the list
// moves, the checks of the required columns, the new key and the stamps of each post. Cancel at
// the question leaves every pending entry as it was, so nothing typed is lost.
class EdicaoEntradas : public QObject {
    Q_OBJECT
public:
    struct Servicos {
        MessageBoxes& caixas;
        Clock& relogio;
        int operador;
        // A new code from the counters table; SemCodigo when none could be had.
        std::function<qint64(const QString& contador)> contador;
    };

    EdicaoEntradas(db::DataSet& dados, Servicos servicos, RegrasEdicao regras, QObject* parent = nullptr);

    db::DataSet& dados() const { return dados_; }

    // A value every new entry gets (the owning item, the subject, a fixed code).
    void aoInserir(const QString& coluna, const QVariant& valor);
    // A list's own checks after the required columns; false shows its message and stores nothing.
    void defineValidacao(std::function<bool()> validacao) { validacao_ = std::move(validacao); }
    // A list's own stamps after the common ones.
    void defineCarimbo(std::function<void()> carimbo) { carimbo_ = std::move(carimbo); }
    void defineChaveCalculada(std::function<QVariant()> chave) { chaveCalculada_ = std::move(chave); }
    // What "Sim" stores, where it is not the post of the pending entry; false when nothing was.
    void defineGravacao(std::function<bool()> gravacao) { gravacao_ = std::move(gravacao); }
    void definePerguntaAoMover(bool pergunta) { regras_.perguntaAoMover = pergunta; }
    // A list whose entries hang on the current one: asked about after it.
    void acrescentaDetalhe(EdicaoEntradas& detalhe);

    // The list's own entry is being edited or inserted.
    bool editando() const;
    // Something of this list or of a detail list would be lost: a new entry, or a changed one.
    bool pendente() const;
    // The save question for every list with something pending; true when what asked may go on.
    // Closing, "Não" always discards: the window must be able to close without storing.
    bool pergunta(bool fechando = false);
    // Stores the pending entry without a question; false when it was refused or failed.
    bool grava();
    // While the question runs, moves of the list ask nothing.
    bool perguntando() const { return perguntando_; }

    // A plain box titled with the program's name, as the required-field messages are.
    void avisa(const QString& texto) const;

signals:
    // An entry was stored (inserida: it was a new one).
    void gravada(bool inserida);
    // The question was answered and the lists are due to be read again (gravou: something was stored).
    void respondida(bool gravou);
    // A post was refused by a check.
    void recusada();

private:
    enum class Resposta { Gravou, Descartou, Manteve, Parou };

    bool propriaPendente() const;
    Resposta responde(bool fechando);
    bool posta();
    void antesDeRolar(bool& recusa);
    void antesDeGravar(bool& recusa);
    bool exigidosPreenchidos();
    bool poeChave();

    db::DataSet& dados_;
    Servicos servicos_;
    RegrasEdicao regras_;
    std::vector<std::pair<QString, QVariant>> aoInserir_;
    std::vector<EdicaoEntradas*> detalhes_;
    std::function<bool()> validacao_;
    std::function<void()> carimbo_;
    std::function<QVariant()> chaveCalculada_;
    std::function<bool()> gravacao_;
    bool perguntando_ = false;
};

} // namespace quiral
