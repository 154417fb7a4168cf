#pragma once

#include "widgets/TfrmBase.h"

#include <QString>

class QLineEdit;

namespace quiral {

namespace db {
class Connection;
class Query;
} // namespace db
class AmbienteSql;

// The composition rule of a password: at least 6 characters with a letter, a digit and a special
// character, and no blank.
bool ValidaSenha(const QString& senha);

// Whether the operator's password has expired, as the database's policy says; a notice the policy
// gives is shown and does not stop the login. Errors reach the caller.
bool SenhaExpirada(db::Connection& db, MessageBoxes& caixas, int cdOp);

// The password change of one operator: the new password, twice, checked against the rule and the
// last passwords, then stored with the history shifted.
class TfrmSenha : public TfrmBase {
    Q_OBJECT
public:
    TfrmSenha(AmbienteSql& ambiente, db::Connection& db, MessageBoxes& caixas, int cdOp, const QString& nomeAcesso,
              QWidget* parent = nullptr);

private:
    QWidget* criaCampos(const QString& nomeAcesso);
    void pbOkClick();
    void salva();
    bool digitacaoAceita();
    bool senhaInedita(const QString& nova);
    bool recusa(QLineEdit& caixa, const QString& titulo, const QString& texto, Icone icone);
    void limpaSenhas();

    AmbienteSql& ambiente_;
    int cdOp_;
    db::Query* QueryAux_;
    QLineEdit* dfSenha_;
    QLineEdit* dfConfSenha_;
};

} // namespace quiral
