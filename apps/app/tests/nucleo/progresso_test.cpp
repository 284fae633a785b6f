// The 100 ms throttle of `progresso`, on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "nucleo/progresso.hpp"

namespace {

using namespace std::chrono_literals;
using Instante = std::chrono::steady_clock::time_point;

// Each reading takes the next scripted instant, or repeats the last one.
class RelogioRoteirizado {
public:
    explicit RelogioRoteirizado(Instante inicio) : agora_(inicio) {}
    void ir_para(std::chrono::nanoseconds desde_o_inicio) { agora_ = inicio_ + desde_o_inicio; }
    void depois_ler(std::chrono::nanoseconds desde_o_inicio) {
        proximas_.push_back(inicio_ + desde_o_inicio);
    }
    nucleo::Relogio relogio() {
        return [this] {
            if (!proximas_.empty()) {
                agora_ = proximas_.front();
                proximas_.pop_front();
            }
            return agora_;
        };
    }

private:
    Instante inicio_{std::chrono::hours(1)};
    Instante agora_;
    std::deque<Instante> proximas_;
};

class Acelerador : public ::testing::Test {
protected:
    Acelerador() : tempo_(Instante{std::chrono::hours(1)}) {}

    nucleo::EmissorDeProgresso emissor() {
        return nucleo::EmissorDeProgresso([this](std::string p) { enviados_.push_back(p); },
                                          tempo_.relogio());
    }
    static rezudiz::Progresso em_curso(std::uint64_t feitos) {
        return {"copiando", feitos, 10, feitos * 100, 1000, "a/b.txt"};
    }
    // Sends `em_curso(n)` at each instant and tells which went out.
    std::vector<bool> enviar_em(nucleo::EmissorDeProgresso& e,
                                std::vector<std::chrono::nanoseconds> instantes) {
        std::vector<bool> saiu;
        for (auto instante : instantes) {
            auto antes = enviados_.size();
            tempo_.ir_para(instante);
            e(em_curso(1));
            saiu.push_back(enviados_.size() > antes);
        }
        return saiu;
    }

    RelogioRoteirizado tempo_;
    std::vector<std::string> enviados_;
};

TEST_F(Acelerador, APrimeiraSempreSaiComOPayloadInteiro) {
    auto e = emissor();
    e({"copiando", 0, 3, 0, 18446744073709551615ull, "Músicas/\"x\".mp3"});
    ASSERT_EQ(enviados_.size(), 1u);
    EXPECT_EQ(enviados_[0],
              R"({"etapa":"copiando","arquivos_feitos":0,"arquivos_total":3,"bytes_feitos":0,)"
              R"("bytes_total":18446744073709551615,"atual":"Músicas/\"x\".mp3"})");
}

TEST_F(Acelerador, UmaPorCemMilissegundosInteiros) {
    auto e = emissor();
    EXPECT_EQ(enviar_em(e, {0ms, 30ms, 60ms, 90ms, 120ms}),
              (std::vector<bool>{true, false, false, false, true}));
    // 99.9 ms after the last event is 99 whole milliseconds: skipped; 100 ms goes.
    EXPECT_EQ(enviar_em(e, {120ms + 99900us, 220ms}), (std::vector<bool>{false, true}));
    // Skipped calls do not move the mark: measured from 220 ms, not from 300 ms.
    EXPECT_EQ(enviar_em(e, {300ms, 319ms, 320ms}), (std::vector<bool>{false, false, true}));
}

TEST_F(Acelerador, TodosOsArquivosFeitosSaiSempre) {
    auto e = emissor();
    tempo_.ir_para(0ms);
    e(em_curso(1));
    tempo_.ir_para(1ms);
    e({"copiando", 10, 10, 1000, 1000, ""});
    tempo_.ir_para(2ms);
    e({"copiando", 0, 0, 0, 0, ""});
    EXPECT_EQ(enviados_.size(), 3u);
    // ...and moves the mark like any event sent.
    EXPECT_EQ(enviar_em(e, {50ms, 102ms}), (std::vector<bool>{false, true}));
}

// The mark is a fresh reading taken when the event is sent, not the reading of the call.
TEST_F(Acelerador, AMarcaELidaAoEnviar) {
    tempo_.ir_para(0ms);
    auto e = emissor();
    tempo_.depois_ler(0ms);   // the call's reading
    tempo_.depois_ler(50ms);  // the mark
    e(em_curso(1));
    EXPECT_EQ(enviar_em(e, {120ms, 150ms}), (std::vector<bool>{false, true}));
}

TEST_F(Acelerador, RelogioQueVoltaNaoEnvia) {
    tempo_.ir_para(10s);
    auto e = emissor();
    e(em_curso(1));
    EXPECT_EQ(enviar_em(e, {1s, 10s + 99ms, 10s + 100ms}), (std::vector<bool>{false, false, true}));
}

TEST_F(Acelerador, FalhaAoEnviarNaoChegaAoMotor) {
    int tentativas = 0;
    nucleo::EmissorDeProgresso e(
        [&](std::string) {
            ++tentativas;
            throw std::runtime_error("a página sumiu");
        },
        tempo_.relogio());
    EXPECT_NO_THROW(e(em_curso(1)));
    tempo_.ir_para(100ms);
    EXPECT_NO_THROW(e(em_curso(2)));
    EXPECT_EQ(tentativas, 2);
}

}  // namespace
