/*
 * Exercises the rollback engine with the toy game, whose right answer can be worked out by plain
 * lockstep. Each engine steps its own player's real input and a guess for the other's, and
 * receber() corrects the guess by stepping passes again. One test runs two engines against each
 * other over a lossy channel, two more feed a single engine by hand to pin down its window and its
 * refusals, and the last checks the exchange of state hashes without any engine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "net/conferencia.h"
#include "net/retrocesso.h"
#include "net/toy_game.h"

namespace {

using Engine = Retrocesso<ToyState, ToyStep>;

// The reference result: both players' real inputs are known at every pass, so nothing is guessed
// or redone.
ToyState lockstep(std::uint32_t passes)
{
    ToyState s;
    for (std::uint32_t p = 0; p < passes; ++p)
        ToyStep{}(s, {scripted_input(0, p), scripted_input(1, p)});
    return s;
}

// Two engines joined by a channel that carries each machine's last
// unconfirmed inputs (as the real packets do), `delay` passes late, and loses
// a seeded share of them.
struct Message {
    std::uint32_t arrives, first;
    std::vector<std::uint8_t> bits;
};

// Sends again everything from the first pass the peer lacks, up to the packet limit, so one lost
// message is made good by a later one. With the peer at 40 and this side at 46, it carries passes
// 40 to 45. What the peer has is read straight from its engine by the caller.
void send(const Engine& from, std::uint32_t peer_had, std::deque<Message>& channel, std::uint32_t delay)
{
    const std::uint32_t first = peer_had;
    Message m{from.agora() + delay, first, {}};
    for (std::uint32_t p = first; p < from.agora() && m.bits.size() < std::size_t(max_passadas_por_pacote); ++p)
        m.bits.push_back(from.minha(p));
    if (!m.bits.empty())
        channel.push_back(m);
}

TEST(Rollback, LateInputsMendTheStateToWhatLockstepGives)
{
    for (const double loss : {0.0, 0.3}) {
        // A fixed seed, so a failure comes back with the same losses.
        std::mt19937 random(7);
        std::bernoulli_distribution lost(loss);
        Engine a(ToyState{}, 0, ToyStep{}), b(ToyState{}, 1, ToyStep{});
        std::deque<Message> to_a, to_b;
        const std::uint32_t passes = 3000, delay = 6;
        int worst = 0;
        // Goes on until both sides have every pass confirmed and not merely stepped; before that a
        // state may still rest on guesses.
        for (int tick = 0; a.confirmadas() < passes || b.confirmadas() < passes; ++tick) {
            // Turns a deadlock, with both engines waiting at the window, into a failure instead of
            // an endless loop.
            ASSERT_LT(tick, 20000) << "stuck at loss " << loss;
            for (auto* side : {&a, &b}) {
                Engine& me = *side;
                const int player = side == &a ? 0 : 1;
                // A side that has finished or may not run ahead skips its step but still sends
                // below, which is what frees the other one.
                if (me.agora() < passes && me.pode_avancar())
                    me.avancar(scripted_input(player, me.agora()));
            }
            send(a, b.recebidas(), to_b, delay);
            send(b, a.recebidas(), to_a, delay);
            for (auto [channel, me] : {std::pair{&to_a, &a}, std::pair{&to_b, &b}}) {
                const std::uint32_t now = std::uint32_t(tick);
                while (!channel->empty() && channel->front().arrives <= now + delay) {
                    const Message m = channel->front();
                    channel->pop_front();
                    // Stays 0 for a lost message, which is taken off the channel but never handed
                    // to the engine.
                    int redone = 0;
                    if (!lost(random))
                        me->receber(m.first, m.bits.data(), int(m.bits.size()), redone);
                    worst = std::max(worst, redone);
                }
            }
        }
        const ToyState truth = lockstep(passes);
        EXPECT_EQ(a.estado(), truth) << "loss " << loss;
        EXPECT_EQ(b.estado(), truth) << "loss " << loss;
        // Without this the test could pass with no wrong guess at all, and so no rollback.
        EXPECT_GT(a.refeitas(), 0u);
        EXPECT_LE(worst, janela_de_passadas);
    }
}

TEST(Rollback, PredictsUnchangedAndWaitsAtTheWindow)
{
    Engine e(ToyState{}, 0, ToyStep{});
    const std::uint8_t right = B_DIREITA;
    int redone = 0;
    // The other machine's pass 0 arrives before this one has stepped anything. Its bits then serve
    // as the guess for the passes that follow.
    ASSERT_TRUE(e.receber(0, &right, 1, redone));
    for (int p = 0; p < janela_de_passadas; ++p) {
        ASSERT_TRUE(e.pode_avancar()) << p;
        e.avancar(0);
    }
    // Nothing more from the other machine: its boat kept going right, and
    // this machine may not run further ahead.
    EXPECT_EQ(e.estado().x[1], 50 + janela_de_passadas);
    // Only pass 0 has been received, so the window runs from pass 1 and one more step is allowed;
    // after it the engine is a full window ahead and must wait.
    EXPECT_EQ(e.agora(), std::uint32_t(janela_de_passadas));
    EXPECT_TRUE(e.pode_avancar());
    e.avancar(0);
    EXPECT_FALSE(e.pode_avancar());

    // It had stopped at pass 5: ten passes are stepped again from there.
    std::vector<std::uint8_t> late(janela_de_passadas, 0);
    // late[0] stands for pass 1, so passes 1 to 4 still go right and the fifth input, for pass 5,
    // is the stop.
    late[0] = late[1] = late[2] = late[3] = right;
    ASSERT_TRUE(e.receber(1, late.data(), 5, redone));
    EXPECT_EQ(redone, janela_de_passadas + 1 - 5);
    // Passes 0 to 4 moved right, 50 + 5, and the guessed steps after them are undone.
    EXPECT_EQ(e.estado().x[1], 55);
    EXPECT_TRUE(e.pode_avancar());
}

TEST(Rollback, RefusesGapsAndRunsPastTheWindow)
{
    Engine e(ToyState{}, 1, ToyStep{});
    std::vector<std::uint8_t> bits(max_passadas_por_pacote, B_CIMA);
    int redone = 0;
    // Pass 0 has not come yet, so a run that starts at 1 would leave a hole.
    EXPECT_FALSE(e.receber(1, bits.data(), 1, redone)) << "a gap";
    EXPECT_FALSE(e.receber(0, bits.data(), janela_de_passadas + 1, redone)) << "past the window";
    EXPECT_FALSE(e.receber(0, bits.data(), 0, redone));
    EXPECT_EQ(e.recebidas(), 0u);
    EXPECT_TRUE(e.receber(0, bits.data(), janela_de_passadas, redone));
    // Passes already had are skipped, whatever they now say.
    std::vector<std::uint8_t> other(max_passadas_por_pacote, B_BAIXO);
    // Had these replaced the first three inputs, the boat would have gone down in those passes and
    // the height below would differ.
    EXPECT_TRUE(e.receber(0, other.data(), 3, redone));
    EXPECT_EQ(e.recebidas(), std::uint32_t(janela_de_passadas));
    for (int p = 0; p < janela_de_passadas; ++p)
        e.avancar(0);
    EXPECT_EQ(e.estado().y[0], 480 + 10 - janela_de_passadas); // round the sea
    // The inputs came before their passes were stepped, so nothing was ever guessed.
    EXPECT_EQ(redone, 0);
}

// Both sides' hashes are matched by pass, whichever comes first. divergente() returns 0 while none
// differ.
TEST(HashExchange, NamesTheFirstPassThatDiffers)
{
    Conferencia c;
    c.minha(60, 1);
    EXPECT_TRUE(c.dela(60, 1, 100));
    EXPECT_EQ(c.divergente(), 0u);
    // The peer's hash may come before ours.
    EXPECT_TRUE(c.dela(180, 9, 200));
    // Pass 180 is still waiting for our hash, so its mismatch must not show yet.
    c.minha(120, 2);
    EXPECT_TRUE(c.dela(120, 2, 200));
    EXPECT_EQ(c.divergente(), 0u);
    c.minha(180, 3);
    EXPECT_EQ(c.divergente(), 180u);

    const struct {
        std::uint32_t pass, now;
    } refused[] = {{0, 100}, {61, 100}, {240, 200}, {60, 60 + 8 * 60}};
    for (const auto& r : refused)
        EXPECT_FALSE(c.dela(r.pass, 0, r.now)) << r.pass << " at " << r.now;
}

} // namespace
