/*
 * Tests for TAFQuickMail, which composes a message from its list and text fields and hands it to
 * the context's mail service. The outcome comes back later through the callback given to Send.
 * answer() delivers a result code: MailHandOff::accepted completes with true. Any other code
 * completes with false and either calls the matching assigned event or shows an error box.
 * Addresses that are not of the plain form are dropped and named in a warning before the hand-off.
 */
#include "data/TAFQuickMail.h"

#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace quiral;
using namespace quiral::test;

namespace {

// The box that every unhandled failure shows: caption "Erro!", the given text, an error icon and
// Ok.
MessageBoxSpec caixaErro(const QString& texto) {
    return {"Erro!", texto, Icone::Erro, Botao::Ok, Botao::Ok};
}

class TAFQuickMailTest : public testing::Test {
protected:
    // A recipient is set so every test's message has somewhere to go.
    TAFQuickMailTest() { correio.ToEmail = {"cliente@exemplo.com.br"}; }
    // Stores the outcome in concluido; an empty optional means no answer has come yet.
    void envia() {
        correio.Send([this](bool aceito) { concluido = aceito; });
    }

    TestContext contexto;
    TAFQuickMail correio{contexto.mail(), contexto.boxes()};
    std::optional<bool> concluido;
};

// Send returns before any answer, so concluido stays empty until answer is called. Addresses are
// trimmed, blank ones dropped, body lines joined with newlines, and attachments and sender passed
// as given. Acceptance gives true and no box.
TEST_F(TAFQuickMailTest, HandsOffTheComposedMessageAndReturnsAtOnce) {
    correio.Subject = "Resultado da pesquisa nº 42";
    correio.TextToSend = {"Prezado cliente,", "", "segue o resultado."};
    correio.ToEmail = {" ana@exemplo.com.br ", "", "  ", "beto@exemplo.com.br"};
    correio.ToCCEmail = {"copia@exemplo.com.br", ""};
    correio.ToBCCEmail = {"\toculta@exemplo.com.br"};
    correio.FileNames = {"/tmp/resultado.pdf", "/tmp/fotos.zip"};
    correio.FromEmail = "pesquisa@exemplo.com.br";
    correio.ShowDialog = true;
    envia();

    EXPECT_FALSE(concluido);
    ASSERT_EQ(contexto.mail().messages().size(), 1u);
    const MailMessage& mensagem = contexto.mail().messages()[0];
    EXPECT_EQ(mensagem.to, (QStringList{"ana@exemplo.com.br", "beto@exemplo.com.br"}));
    EXPECT_EQ(mensagem.cc, QStringList{"copia@exemplo.com.br"});
    EXPECT_EQ(mensagem.bcc, QStringList{"oculta@exemplo.com.br"});
    EXPECT_EQ(mensagem.subject, "Resultado da pesquisa nº 42");
    EXPECT_EQ(mensagem.body, "Prezado cliente,\n\nsegue o resultado.");
    EXPECT_EQ(mensagem.attachments, (QStringList{"/tmp/resultado.pdf", "/tmp/fotos.zip"}));
    EXPECT_EQ(mensagem.sender, "pesquisa@exemplo.com.br");

    contexto.mail().answer(MailHandOff::accepted);
    EXPECT_EQ(concluido, true);
    EXPECT_TRUE(contexto.boxes().shown().empty());
}

// Whichever list they are in, the refused addresses are named together, once, before the
// hand-off; the ones of the plain form still go.
TEST_F(TAFQuickMailTest, AddressesNotOfThePlainFormAreLeftOutAndNamedOnce) {
    correio.ToEmail = {"ana@exemplo.com.br; o'brien@exemplo.com.br", "beto@exemplo.com.br"};
    correio.ToCCEmail = {"copia@exemplo.com.br;--attach"};
    correio.ToBCCEmail = {"oculta @exemplo.com.br"};
    contexto.boxes().expect();
    envia();

    const MessageBoxSpec aviso{"Atenção",
                               "Os endereços de e-mail abaixo são inválidos e foram deixados de fora da "
                               "mensagem:\no'brien@exemplo.com.br\n--attach\noculta @exemplo.com.br",
                               Icone::Aviso, Botao::Ok, Botao::Ok};
    EXPECT_EQ(contexto.boxes().shown(), std::vector<MessageBoxSpec>{aviso});
    ASSERT_EQ(contexto.mail().messages().size(), 1u);
    const MailMessage& mensagem = contexto.mail().messages()[0];
    EXPECT_EQ(mensagem.to, (QStringList{"ana@exemplo.com.br", "beto@exemplo.com.br"}));
    EXPECT_EQ(mensagem.cc, QStringList{"copia@exemplo.com.br"});
    EXPECT_TRUE(mensagem.bcc.isEmpty());
    contexto.mail().answer(MailHandOff::accepted);
}

using CampoEvento = TAFQuickMail::Evento TAFQuickMail::*;

// Each event stands for one result code; any other code, or one whose event is not assigned,
// gets the box.
TEST_F(TAFQuickMailTest, FailureShowsTheBoxUnlessItsEventIsAssigned) {
    struct Caso {
        int codigo;
        CampoEvento evento;
        bool caixa;
    };
    const std::vector<Caso> casos{
        {1, nullptr, true},
        {-1, nullptr, true},
        {2, nullptr, true},
        {1, &TAFQuickMail::OnUserAbort, false},
        {9, &TAFQuickMail::OnTooManyFiles, false},
        {10, &TAFQuickMail::OnTooManyRecips, false},
        {11, &TAFQuickMail::OnAttachmentNotFound, false},
        {12, &TAFQuickMail::OnAttachmentOpenFailure, false},
        {18, &TAFQuickMail::OnTextTooLarge, false},
        {-1, &TAFQuickMail::OnUserAbort, true},
        {11, &TAFQuickMail::OnTextTooLarge, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        TestContext outro;
        TAFQuickMail correioCaso(outro.mail(), outro.boxes());
        int chamadas = 0;
        if (caso.evento)
            correioCaso.*caso.evento = [&chamadas] { ++chamadas; };
        std::optional<bool> resultado;
        correioCaso.Send([&resultado](bool aceito) { resultado = aceito; });
        // The box is shown during answer, so it must be expected before that call.
        if (caso.caixa)
            outro.boxes().expect();
        outro.mail().answer(caso.codigo);

        EXPECT_EQ(resultado, false);
        EXPECT_EQ(chamadas, caso.caixa ? 0 : 1);
        if (caso.caixa)
            EXPECT_EQ(outro.boxes().shown(),
                      std::vector<MessageBoxSpec>{
                          caixaErro(QString("Ocorreu um erro ao enviar o e-mail. (%1).").arg(caso.codigo))});
    }
}

// The box text is the message followed by " (code).". Setting an empty message restores the
// default.
TEST_F(TAFQuickMailTest, OwnErrorMessageAndItsReset) {
    EXPECT_EQ(correio.ErrorMessage(), "Ocorreu um erro ao enviar o e-mail.");
    correio.setErrorMessage("Não foi possível enviar o resultado");
    envia();
    contexto.boxes().expect();
    contexto.mail().answer(1);
    EXPECT_EQ(contexto.boxes().last(), caixaErro("Não foi possível enviar o resultado (1)."));

    correio.setErrorMessage("");
    EXPECT_EQ(correio.ErrorMessage(), "Ocorreu um erro ao enviar o e-mail.");
    envia();
    contexto.boxes().expect();
    contexto.mail().answer(-1);
    EXPECT_EQ(contexto.boxes().last(), caixaErro("Ocorreu um erro ao enviar o e-mail. (-1)."));
}

// Once the sender is destroyed, an answer neither calls the callback nor shows a box.
TEST_F(TAFQuickMailTest, AnswerAfterTheSenderIsGoneDoesNothing) {
    auto doJanela = std::make_unique<TAFQuickMail>(contexto.mail(), contexto.boxes());
    doJanela->Send([this](bool aceito) { concluido = aceito; });
    doJanela.reset();
    contexto.mail().answer(1);
    EXPECT_FALSE(concluido);
    EXPECT_TRUE(contexto.boxes().shown().empty());
}

// An exception from the completion callback is caught, and its text is shown in the error box.
TEST_F(TAFQuickMailTest, ErrorOfWhatFollowsTheAnswerIsShownNotThrown) {
    correio.Send([](bool) { throw std::runtime_error("falha ao registrar o envio"); });
    contexto.boxes().expect();
    EXPECT_NO_THROW(contexto.mail().answer(MailHandOff::accepted));
    EXPECT_EQ(contexto.boxes().last(), caixaErro("falha ao registrar o envio"));
}

} // namespace
