#pragma once

#include <QProxyStyle>
#include <QValidator>

namespace quiral {

// Keeps what is typed in upper case, as the operator table stores access names and passwords.
class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicao) const override;
};

// A password box's echo character, the same whatever the platform's habit. The owner of the boxes
// should own the style too, so that it outlives them.
class EcoSenha : public QProxyStyle {
public:
    explicit EcoSenha(QChar eco) : eco_(eco) {}
    int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* controle,
                  QStyleHintReturn* retorno) const override;

private:
    QChar eco_;
};

} // namespace quiral
