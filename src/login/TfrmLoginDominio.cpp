/*
 * Loads the domain list and reacts to a domain choice. Choosing a row connects through
 * escolheDominio, which calls aliasConfere back; only a passing alias check sets dominioPronto_,
 * and atualizaHabilitacao then enables the name box. The domain remembered from last time is
 * applied through the same handler, with preseleciona_ letting that non-operator call through.
 */
#include "AliasBanco.h"
#include "ArquivosLogin.h"
#include "EscolhaDominio.h"
#include "TfrmLogin.h"
#include "platform/AppContext.h"
#include "session/FabricaConexoes.h"
#include "session/Tdm.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>

namespace quiral {

void TfrmLogin::carregaDominios() {
    // If carrega fails the combo keeps its items, but the logins and the completer are still
    // reloaded.
    dfNomeAcesso_->clear();
    if (dominios_.carrega()) {
        cmbDominios_->clear();
        cmbDominios_->addItems(dominios_.nomes());
        // No row selected, so nothing connects until a domain is chosen or the remembered one is
        // applied.
        cmbDominios_->setCurrentIndex(-1);
        const QString lembrado = leDominioLembrado(contexto_.location);
        if (!lembrado.isEmpty())
            semExcecao([&] { aplicaDominioLembrado(lembrado); });
    }
    logins_ = leLogins(contexto_.location);
    dfNomeAcesso_->completer()->setModel(new QStringListModel(logins_, dfNomeAcesso_->completer()));
    atualizaHabilitacao();
}

// The domain used last time is chosen again, when the list still holds it.
void TfrmLogin::aplicaDominioLembrado(const QString& lembrado) {
    // Only an exact, case-sensitive match is applied.
    const int posicao = cmbDominios_->findText(lembrado, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (posicao < 0)
        return;
    preseleciona_ = true;
    cmbDominios_->setCurrentIndex(posicao);
    cmbDominiosPropertiesChange(false);
}

void TfrmLogin::cmbDominiosPropertiesChange(bool escolhaDoOperador) {
    const int linha = cmbDominios_->currentIndex();
    // Goes on when a row is selected and either the operator chose it with the combo enabled or a
    // preselection is pending; the remembered domain, called with false, passes only because
    // preseleciona_ is true.
    if (linha < 0 || ((!escolhaDoOperador || !cmbDominios_->isEnabled()) && !preseleciona_))
        return;
    // The name box stays off from here until aliasConfere marks the domain ready.
    dominioPronto_ = false;
    cdDominio_ = dominios_.cdDominio(linha);
    dfNomeAcesso_->setEnabled(false);
    const bool conectado = escolheDominio(dm_, unidac_, dominios_.registro(linha),
                                          cmbDominios_->currentText(), [this] { return aliasConfere(); });
    atualizaHabilitacao();
    // The dialog closes rejected only when the connection failed and the data module asked for the
    // program to end.
    if (!conectado && dm_.terminacaoSolicitada())
        done(Rejected);
}

// Passing the check readies the domain; the remembered domain's choice ends before it connects.
bool TfrmLogin::aliasConfere() {
    const QString alias = dm_.dadosUsuario().value("ALIASNAME");
    if (!aliasDisponivel(alias, caminhoDataLink(dm_.dadosUsuario(), contexto_))) {
        MensagemAviso(avisoAliasAusente(alias), "Atenção!");
        return false;
    }
    dominioPronto_ = true;
    pbMudaSenha_->setEnabled(true);
    preseleciona_ = false;
    return true;
}

void TfrmLogin::atualizaHabilitacao() {
    // The name needs a selected and ready domain; the password also needs a name that is not
    // blank.
    const bool nomeLiberado = cmbDominios_->currentIndex() >= 0 && dominioPronto_;
    dfNomeAcesso_->setEnabled(nomeLiberado);
    dfSenha_->setEnabled(nomeLiberado && !dfNomeAcesso_->text().trimmed().isEmpty());
}

void TfrmLogin::dfNomeAcessoExit() {
    // Leaving the name box moves focus to the password when that box is enabled.
    if (dfSenha_->isEnabled() && !dfNomeAcesso_->hasFocus())
        dfSenha_->setFocus();
}

} // namespace quiral
