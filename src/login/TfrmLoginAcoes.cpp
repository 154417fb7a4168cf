/*
 * Runs the dialog's actions: the login check, the password change and closing. A login reads the
 * operator, refuses with a focused error box when it is not found, the password differs or it is
 * inactive, and sends an expired password to the change. Otherwise it stores the session, closes
 * accepted and only then remembers the name and domain. Database and standard exceptions from
 * closing become message boxes through semExcecao.
 */
#include "ArquivosLogin.h"
#include "TfrmLogin.h"
#include "TfrmSenha.h"
#include "VerificacaoLogin.h"
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "platform/AppContext.h"
#include "platform/CursorEspera.h"
#include "session/Tdm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

namespace quiral {

// True when either box is empty or only blanks; both the login and the password change start with
// it.
static bool faltaNomeOuSenha(const QLineEdit& nome, const QLineEdit& senha) {
    return nome.text().trimmed().isEmpty() || senha.text().trimmed().isEmpty();
}

// A db::DbError goes to TraduzErroBanco, any other std::exception to an error box; other exception
// types still leave the call.
void TfrmLogin::semExcecao(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const db::DbError& erro) {
        TraduzErroBanco(erro.text(), caixas());
    } catch (const std::exception& erro) {
        caixas().ok("Login", QString::fromUtf8(erro.what()), Icone::Erro);
    }
}

void TfrmLogin::actCarregarExecute() {
    if (faltaNomeOuSenha(*dfNomeAcesso_, *dfSenha_)) {
        MensagemAviso("Informe seu nome de usuário e senha de acesso.", "Atenção!");
        return;
    }
    // Both stay disabled during the check, so no second login or domain change starts while the
    // query runs.
    cmbDominios_->setEnabled(false);
    pbOK_->setEnabled(false);
    const CursorEspera espera;
    // Any exception re-enables both controls and is thrown on.
    try {
        verificaLogin();
    } catch (...) {
        pbOK_->setEnabled(true);
        cmbDominios_->setEnabled(true);
        throw;
    }
    // The combo is not re-enabled here: recusa and a failed read do that, and after a success the
    // dialog is already closed.
    pbOK_->setEnabled(true);
}

void TfrmLogin::verificaLogin() {
    const auto operador = leOperadorLogin(ambiente_, *QueryAux_, dfNomeAcesso_->text());
    // No value means the statement failed and was already reported; the operator may then choose
    // another domain.
    if (!operador) {
        cmbDominios_->setEnabled(true);
        return;
    }
    if (const auto motivo = recusaLogin(*operador, dfSenha_->text())) {
        // Focus follows the reason: not found goes to the name box, a wrong password to the
        // password box, an inactive operator to Retorna.
        QWidget* foco = *motivo == RecusaLogin::UsuarioNaoLocalizado ? static_cast<QWidget*>(dfNomeAcesso_)
                        : *motivo == RecusaLogin::SenhaInvalida      ? static_cast<QWidget*>(dfSenha_)
                                                                     : static_cast<QWidget*>(pbRetorna_);
        recusa(textoRecusa(*motivo), *foco);
        return;
    }
    // Checked only after the password and active flag pass; the refusal is followed at once by the
    // password change.
    if (SenhaExpirada(dm_.db1(), caixas(), operador->cdOp.toInt())) {
        recusa("Senha expirada. Cadastre uma nova senha de acesso!", *pbMudaSenha_);
        pbMudaSenhaClick();
        return;
    }
    concluiLogin(*operador);
}

// The error box; the operator may then choose another domain.
void TfrmLogin::recusa(const QString& texto, QWidget& foco) {
    caixas().ok("Login", texto, Icone::Erro);
    cmbDominios_->setEnabled(true);
    foco.setFocus();
    // Selecting the text lets the operator simply type over it.
    if (auto* caixa = qobject_cast<QLineEdit*>(&foco))
        caixa->selectAll();
}

void TfrmLogin::concluiLogin(const OperadorLogin& operador) {
    // Set before done, so start-up reads true after the dialog closes.
    resultado_ = true;
    // The combo row picks the domain's client flag from dominios_.
    const int linha = cmbDominios_->currentIndex();
    gravaSessaoOperador(dm_.dadosUsuario(), operador, cdDominio_, dominios_.flBaseCliente(linha));
    MensagemAviso("A partir deste momento todos os seus acessos estarão sendo monitorados.",
                  "Aviso de Segurança");
    done(Accepted);
    // Runs after done, so the login stands even if writing the files goes wrong.
    lembraAcesso();
}

// Writing the two files is a convenience: a failure does not undo the login.
void TfrmLogin::lembraAcesso() {
    // A name already in the list is not added twice.
    if (!logins_.contains(dfNomeAcesso_->text()))
        logins_.append(dfNomeAcesso_->text());
    gravaLogins(contexto_.location, logins_);
    gravaDominio(contexto_.location, cmbDominios_->currentText());
}

void TfrmLogin::reject() {
    semExcecao([this] { pbRetornaClick(); });
}

void TfrmLogin::pbRetornaClick() {
    // Cleared even when the operator answers no and the dialog stays open.
    resultado_ = false;
    if (PerguntaSimNao("Deseja encerrar este aplicativo?", "Confirmação", 1) == Botao::Sim) {
        done(Rejected);
        return;
    }
    dfNomeAcesso_->setFocus();
}

void TfrmLogin::pbMudaSenhaClick() {
    if (faltaNomeOuSenha(*dfNomeAcesso_, *dfSenha_)) {
        MensagemAviso("Informe seu Nome de Usuário e Senha atual para efetuar a troca de senha.", "Atenção!");
        return;
    }
    // Disabled during the change so it cannot be started twice; any exception re-enables it and is
    // thrown on.
    pbMudaSenha_->setEnabled(false);
    try {
        trocaSenha();
    } catch (...) {
        pbMudaSenha_->setEnabled(true);
        throw;
    }
    pbMudaSenha_->setEnabled(true);
}

void TfrmLogin::trocaSenha() {
    const auto operador = leOperadorAtivo(ambiente_, *QueryAux_, dfNomeAcesso_->text());
    // A missing active operator, an empty code or a wrong current password all end in the same
    // warning.
    if (operador && !operador->cdOp.isEmpty() && senhaConfere(*operador, dfSenha_->text())) {
        TfrmSenha senha(ambiente_, dm_.db1(), caixas(), operador->cdOp.toInt(), dfNomeAcesso_->text(), this);
        contexto_.platform.modal.run(senha);
        // After a change both boxes are cleared, so the operator logs in again with the new
        // password.
        dfNomeAcesso_->clear();
        dfSenha_->clear();
        dfNomeAcesso_->setFocus();
        return;
    }
    MensagemAviso(
        "Usuário não localizado! Informe seu Nome de Usuário e Senha atual para efetuar a troca de senha",
        "Atenção!");
}

} // namespace quiral
