#pragma once

#include <QFlags>
#include <QString>

namespace quiral {

// The icon kinds and buttons a box can show; only the real boxes know Qt's.
enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };

enum class Botao { Nenhum = 0, Ok = 0x1, Cancelar = 0x2, Sim = 0x4, Nao = 0x8 };
Q_DECLARE_FLAGS(Botoes, Botao)

// Everything a message box shows, so a test can check it and answer it.
struct MessageBoxSpec {
    QString caption;
    QString text;
    Icone icon = Icone::Nenhum;
    Botoes buttons = Botao::Ok;
    Botao defaultButton = Botao::Nenhum;

    bool operator==(const MessageBoxSpec&) const = default;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual Botao show(const MessageBoxSpec& box) = 0;

    void ok(const QString& caption, const QString& text, Icone icon) {
        show({caption, text, icon, Botao::Ok, Botao::Ok});
    }
};

// Real boxes, modal over the active window and centred on it.
class QtMessageBoxes : public MessageBoxes {
public:
    Botao show(const MessageBoxSpec& box) override;
};

} // namespace quiral

Q_DECLARE_OPERATORS_FOR_FLAGS(quiral::Botoes)
