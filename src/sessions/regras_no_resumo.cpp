/*
 * Folds a race's pace and its two computer levels into one 64-bit value to be XORed with state
 * summaries, and searches back from a stored summary to settings that would explain it. The search
 * recomputes the forward mix for each candidate, so both directions share one definition of it.
 */
#include "sessions/regras_no_resumo.h"

#include "race_rules/computador.h"

namespace {

struct RegrasNoResumo {
    int ritmo = 0;
    int computador[2] = {0, 0};
};

std::uint64_t misturar(const RegrasNoResumo& r)
{
    // FNV-1a over the three, then a final mix so that nearby settings give
    // unrelated bits.
    std::uint64_t h = 14695981039346656037ull;
    for (const int v : {r.ritmo, r.computador[0], r.computador[1]})
        h = (h ^ std::uint64_t(std::uint32_t(v))) * 1099511628211ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h | 1; // never 0: a race always mixes something
}

std::string quem(int nivel)
{
    return nivel ? "the computer at level " + std::to_string(nivel) : std::string("a person");
}

} // namespace

std::uint64_t mistura(const Opcoes& o)
{
    return o.regata ? misturar({o.ritmo_da_regata, {o.computador[0], o.computador[1]}}) : 0;
}

std::string regras_que_explicam(std::uint32_t marco, std::uint64_t resumo, const Opcoes& o)
{
    const RegrasNoResumo arquivo{o.ritmo_da_regata, {o.computador[0], o.computador[1]}};
    // Tries paces and levels in ascending order and returns at the first match that has a
    // difference to tell.
    for (int ritmo = 1; ritmo <= 1000; ++ritmo)
        for (int c1 = 0; c1 <= maior_nivel; ++c1)
            for (int c2 = 0; c2 <= maior_nivel; ++c2) {
                const RegrasNoResumo r{ritmo, {c1, c2}};
                // XOR undoes nothing by itself here: a candidate fits when the low 32 bits of its
                // mix turn the run's own summary into the stored half.
                if (std::uint32_t(resumo ^ misturar(r)) != marco)
                    continue;
                std::string d;
                auto mais = [&](const std::string& t) { d += (d.empty() ? "" : "; ") + t; };
                if (r.ritmo != arquivo.ritmo)
                    mais("the race was played at " + std::to_string(r.ritmo) +
                         " passes a second, the file's settings say " + std::to_string(arquivo.ritmo));
                for (int j = 0; j < 2; ++j)
                    if (r.computador[j] != arquivo.computador[j])
                        mais("player " + std::to_string(j + 1) + " was " + quem(r.computador[j]) +
                             ", the file's settings say " + quem(arquivo.computador[j]));
                // A match equal to the file's own settings leaves d empty and explains nothing, so
                // the search goes on.
                if (!d.empty())
                    return d;
            }
    return "";
}
