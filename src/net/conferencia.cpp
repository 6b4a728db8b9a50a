/*
 * Pairs both machines' hashes by pass number, in whichever order they arrive. Passes 60 and 540
 * share slot 1, so comparar checks the stored pass before trusting a slot.
 */
#include "net/conferencia.h"

void Conferencia::minha(std::uint32_t passada, std::uint64_t resumo)
{
    minhas_[vaga(passada)] = {passada, resumo};
    if (passada > ultima_)
        ultima_ = passada;
    comparar(passada);
}

bool Conferencia::dela(std::uint32_t passada, std::uint64_t resumo, std::uint32_t agora)
{
    // With agora at 600, pass 120 is 480 behind and refused, while 180 is kept.
    if (passada == 0 || passada % passadas_por_conferencia || passada > agora ||
        agora - passada >= passadas_por_conferencia * vagas)
        return false;
    delas_[vaga(passada)] = {passada, resumo};
    comparar(passada);
    return true;
}

void Conferencia::comparar(std::uint32_t passada)
{
    const Marca& a = minhas_[vaga(passada)];
    const Marca& b = delas_[vaga(passada)];
    if (a.passada == passada && b.passada == passada && a.resumo != b.resumo &&
        (divergente_ == 0 || passada < divergente_))
        divergente_ = passada;
}
