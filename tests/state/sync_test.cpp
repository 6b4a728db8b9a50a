// Save, step, restore, step again: every recorded session's passes give the
// same state both ways; a restore that forgets a field is found at the first
// pass where that field matters, named with the field, status 15.
#include <gtest/gtest.h>

#include <filesystem>

#include "loop/status.h"
#include "sessions/verificacao.h"

namespace {

std::vector<std::string> sessoes()
{
    std::vector<std::string> v;
    for (const auto& f : std::filesystem::directory_iterator(REPLAYS_DIR))
        if (f.path().extension() == ".rec")
            v.push_back(f.path().string());
    std::sort(v.begin(), v.end());
    return v;
}

TEST(SyncTest, EveryRecordedSessionStepsTheSameFromARestoredCopy)
{
    ASSERT_FALSE(sessoes().empty());
    for (const std::string& s : sessoes()) {
        SCOPED_TRACE(s);
        testing::internal::CaptureStdout();
        const int status = verificar_sessao(s, true);
        const std::string saida = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0);
        EXPECT_NE(saida.find(" passes, 0 differences"), std::string::npos) << saida;
    }
}

// Restores every field but one: the sea's counter of its rhythm, or the
// root menu's place in an interrupted pass.
void salvar(const Estado& de, Estado& para) { para = de; }
void sem_rv(Estado& para, const Estado& de)
{
    const short rv = para.mar.RV;
    para = de;
    para.mar.RV = rv;
}
void sem_retomada(Estado& para, const Estado& de)
{
    const Retomada r = para.retomada;
    para = de;
    para.retomada = r;
}

TEST(SyncTest, ARestoreThatForgetsAFieldIsFoundAndNamed)
{
    const struct {
        Salvamento salvamento;
        const char* sessao;
        const char* campo; // the field that differs after the step, when it is the one forgotten
    } casos[] = {
        {{salvar, sem_rv}, "/sea_wrap.rec", "the sea's RV"},
        {{salvar, sem_retomada}, "/menu_by_keys.rec", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sessao);
        testing::internal::CaptureStderr();
        const int status = verificar_sessao(std::string(REPLAYS_DIR) + c.sessao, true, c.salvamento);
        const std::string erro = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, status_sincronia);
        EXPECT_NE(erro.find("sync test: pass "), std::string::npos) << erro;
        if (c.campo) {
            EXPECT_NE(erro.find(std::string(c.campo) + ": "), std::string::npos) << erro;
        }
    }
}

} // namespace
