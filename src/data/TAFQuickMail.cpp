#include "TAFQuickMail.h"

#include "platform/MailHandOff.h"
#include "platform/MessageBoxes.h"

#include <QPointer>

namespace quiral {

namespace {

const QString erroEnvioPadrao = "Ocorreu um erro ao enviar o e-mail.";

// One address per line; blank lines are what is left of an edited list, not addresses.
QStringList enderecosDe(const QStringList& linhas) {
    QStringList enderecos;
    for (const QString& linha : linhas)
        if (!linha.trimmed().isEmpty())
            enderecos << linha.trimmed();
    return enderecos;
}

} // namespace

TAFQuickMail::TAFQuickMail(MailHandOff& entrega, MessageBoxes& caixas, QObject* parent)
    : QObject(parent), entrega_(entrega), caixas_(caixas), errorMessage_(erroEnvioPadrao) {}

void TAFQuickMail::setErrorMessage(const QString& texto) {
    errorMessage_ = texto.isEmpty() ? erroEnvioPadrao : texto;
}

void TAFQuickMail::Send(Concluido concluido) {
    const MailMessage mensagem{enderecosDe(ToEmail),
                               enderecosDe(ToCCEmail),
                               enderecosDe(ToBCCEmail),
                               Subject,
                               TextToSend.join('\n'),
                               FileNames,
                               FromEmail};
    // The window that owns the sender may have closed before the mail client answers.
    entrega_.handOff(mensagem,
                     [este = QPointer<TAFQuickMail>(this), concluido = std::move(concluido)](int codigo) {
                         if (este)
                             este->respondeEntrega(codigo, concluido);
                     });
}

void TAFQuickMail::respondeEntrega(int codigo, const Concluido& concluido) {
    MessageBoxes& caixas = caixas_;
    try {
        const bool aceita = codigo == MailHandOff::accepted;
        if (!aceita)
            informaFalha(codigo);
        if (concluido)
            concluido(aceita);
    } catch (const std::exception& erro) {
        caixas.ok("Erro!", QString::fromUtf8(erro.what()), Icone::Erro);
    }
}

void TAFQuickMail::informaFalha(int codigo) {
    if (const Evento* evento = eventoDoCodigo(codigo); evento && *evento) {
        (*evento)();
        return;
    }
    caixas_.ok("Erro!", errorMessage_ + " (" + QString::number(codigo) + ").", Icone::Erro);
}

// The mail interface's result codes that have an event of their own.
const TAFQuickMail::Evento* TAFQuickMail::eventoDoCodigo(int codigo) const {
    switch (codigo) {
    case 1:
        return &OnUserAbort;
    case 9:
        return &OnTooManyFiles;
    case 10:
        return &OnTooManyRecips;
    case 11:
        return &OnAttachmentNotFound;
    case 12:
        return &OnAttachmentOpenFailure;
    case 18:
        return &OnTextTooLarge;
    default:
        return nullptr;
    }
}

} // namespace quiral
