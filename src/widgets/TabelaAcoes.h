#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace quiral {

// The caption (with its shortcut, as in LinhaAcao::texto) and hint of an action whose wording
// follows the selection.
struct RotuloAcao {
    QString texto;
    QString hint;
};

// One action of a window: what the operator sees of it, when it may run and what it runs.
struct LinhaAcao {
    QString nome;
    // The button caption, with the shortcut when it has one ("Reservar (F3)").
    QString texto;
    QKeySequence atalho;
    QString hint;
    // Without a rule the action is always enabled.
    std::function<bool()> habilitada;
    std::function<void()> executa;
    // Evaluated with the rule, when the wording changes with the selection.
    std::function<RotuloAcao()> rotulo;
};

// The actions of a window, kept as rows: each becomes a QAction of the owner (shortcut included),
// and all of them are enabled in one place. While the owner is busy every action is disabled and a
// trigger that still arrives (a key pressed meanwhile) is refused.
class TabelaAcoes : public QObject {
    Q_OBJECT
public:
    TabelaAcoes(QWidget& dono, std::function<bool()> ocupada);

    QAction* adiciona(LinhaAcao linha);
    // Evaluates every rule.
    void atualiza();
    // nullptr when there is no action of that name.
    QAction* acao(const QString& nome) const;
    // The action of that name; none throws std::logic_error naming it, so a misspelt name fails
    // where the window is built.
    QAction& exige(const QString& nome) const;
    const QList<QAction*>& acoes() const { return acoes_; }

private:
    QWidget& dono_;
    std::function<bool()> ocupada_;
    QList<QAction*> acoes_;
    QList<std::function<bool()>> regras_;
    QList<std::function<RotuloAcao()>> rotulos_;
};

// The caption without its trailing shortcut ("Reservar (F3)" → "Reservar"), for menus, which show
// the shortcut in a column of their own.
QString textoSemAtalho(const QString& texto, const QKeySequence& atalho);

} // namespace quiral
