/*
 * Upper-cases the text on every edit and always accepts it, and answers only the
 * password-character style hint with the stored echo character.
 */
#include "CaixasSenha.h"

namespace quiral {

QValidator::State ValidadorMaiusculas::validate(QString& texto, int&) const {
    texto = texto.toUpper();
    return Acceptable;
}

int EcoSenha::styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* controle,
                        QStyleHintReturn* retorno) const {
    if (dica == SH_LineEdit_PasswordCharacter)
        return eco_.unicode();
    return QProxyStyle::styleHint(dica, opcao, controle, retorno);
}

} // namespace quiral
