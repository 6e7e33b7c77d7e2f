#pragma once
// Trains and routes for the tests of the dynamics profile, built in code.

#include <string>
#include <vector>

#include "dynamics/Profile.h"
#include "dynamics/Train.h"

namespace vantrel::dynamics::testing {

// A train pulling `force` newtons at every speed, without running
// resistance, of mass `mass` kg and rotating-mass factor 1: its acceleration
// on the level is force / mass.
inline Train ConstantForceTrain(long double mass, long double force, long double length = 0) {
    Train t;
    t.Name = "constant force";
    t.Mass = t.EmptyMass = mass;
    t.RotatingMassFactor = 1;
    t.Length = length;
    t.TractionMass = t.TractionDrivingMass = mass;
    t.TractiveEffort = {{0, force}};
    return t;
}

// A freight train whose only resistance is the consist's air term,
// F_R = m_w g f_w2/1000 (v/v00)², pulling a constant force: on a gradient i
// its acceleration is A - k v² with A = (force - i/1000 m g) / (m xi) and
// k = m_w g f_w2/1000 / v00² / (m xi).
inline Train QuadraticTrain(long double mass, long double force, long double airPermille, long double xi = 1.0L) {
    Train t;
    t.Name = "quadratic";
    t.Passenger = false;
    t.Mass = t.EmptyMass = mass;
    t.RotatingMassFactor = xi;
    t.ConsistMass = mass;
    t.ConsistAirResistance = airPermille;
    t.TractiveEffort = {{0, force}};
    return t;
}

inline DynamicsSection Section(const std::string& name, long double length, long double vlimit,
                               long double deceleration = -1, long double gradient = 0) {
    DynamicsSection s;
    s.Name = name;
    s.Length = length;
    s.Vlimit = vlimit;
    s.Deceleration = deceleration;
    s.Gradient = gradient;
    return s;
}

// The made-up electric multiple unit of the examples (emu.yaml), made from
// its one vehicle as the rolling-stock rules make a train: a "multiple
// unit" is the traction unit, there is no consist.
inline Train ExampleEmu() {
    Train t;
    t.Name = "Example EMU, 4 cars";
    t.Id = "example-emu-4";
    t.Passenger = true;
    t.Length = 105.6L;
    t.EmptyMass = 186000;
    t.Mass = (186.0L + 21.0L) * 1000;
    t.SpeedLimit = 160 / 3.6L;
    t.RotatingMassFactor = 1.08L;
    t.BrakingDeceleration = -0.75L;
    t.TractionMass = 186000;
    t.TractionDrivingMass = 124000;
    t.TractionCarryingMass = 62000;
    t.TractionBaseResistance = 1.6L;
    t.TractionRollingResistance = 1.2L;
    t.TractionAirResistance = 2.9L;
    const long double table[][2] = {{0, 200000},    {8, 200000},    {16, 200000},  {24, 200000},  {32, 200000},
                                    {40, 200000},   {48, 200000},   {56, 199290},  {64, 174380},  {72, 155000},
                                    {80, 139500},   {88, 126820},   {96, 116250},  {104, 107310}, {112, 99640},
                                    {120, 93000},   {128, 87190},   {136, 82060},  {144, 77500},  {152, 73420},
                                    {160, 69750}};
    for (const auto& p : table) t.TractiveEffort.push_back({p[0] / 3.6L, p[1]});
    return t;
}

// The made-up freight train of the examples (freight.yaml): the
// locomotive is the traction unit, the 20 loaded wagons the consist (means
// of their coefficients, rotating mass from the empty masses).
inline Train ExampleFreight() {
    Train t;
    t.Name = "Example freight train, electric locomotive + 20 loaded wagons";
    t.Id = "example-freight-20";
    t.Passenger = false;
    t.Length = 19.5L + 20 * 14.8L;
    t.EmptyMass = (84.0L + 20 * 22.0L) * 1000;
    t.Mass = (84.0L + 20 * (22.0L + 38.0L)) * 1000;
    t.SpeedLimit = 100 / 3.6L;
    t.RotatingMassFactor = (1.12L * 84 + 1.04L * 22 * 20) / (84.0L + 20 * 22.0L);
    t.BrakingDeceleration = -0.3L;
    t.TractionMass = t.TractionDrivingMass = 84000;
    t.TractionCarryingMass = 0;
    t.TractionBaseResistance = 2.4L;
    t.TractionAirResistance = 7.5L;
    t.ConsistMass = 20 * 60000;
    t.ConsistBaseResistance = 1.2L;
    t.ConsistAirResistance = 2.8L;
    const long double table[][2] = {{0, 290000},  {10, 286000}, {20, 282000},  {30, 278000},  {40, 274000},
                                    {50, 270000}, {60, 266000}, {70, 228000},  {80, 199500},  {90, 177330},
                                    {100, 159600}, {110, 145090}, {120, 133000}};
    for (const auto& p : table) t.TractiveEffort.push_back({p[0] / 3.6L, p[1]});
    return t;
}

// The made-up hilly line of the examples (hilly-path.yaml) as the input
// table a running path makes: one row per stretch between stations, the
// train's braking deceleration, no cap, no given speeds, no stops.
inline std::vector<DynamicsSection> HillyPath(long double deceleration) {
    const long double rows[][3] = {{0, 80, 0},         {600, 120, 2.5},    {1800, 140, 6.0},   {3200, 160, 9.5},
                                   {4700, 160, 14.0},  {5900, 140, 20.0},  {7100, 120, 4.0},   {7900, 100, -6.0},
                                   {8600, 100, -15.0}, {10400, 130, -8.5}, {11800, 160, -2.0}, {13500, 160, 0.0},
                                   {15200, 90, 0.0},   {16300, 60, 1.5},   {17000, 110, 5.0},  {18200, 150, 11.0},
                                   {19800, 150, 16.5}, {21000, 120, 3.0},  {22400, 120, -10.0}, {23600, 80, -4.0},
                                   {24600, 60, 0.0},   {25300, 60, 0.0}};
    std::vector<DynamicsSection> out;
    const std::size_t n = sizeof rows / sizeof rows[0];
    for (std::size_t k = 0; k + 1 < n; ++k)
        out.push_back(Section("T" + std::to_string(k + 1), rows[k + 1][0] - rows[k][0], rows[k][1] / 3.6L,
                              deceleration, rows[k][2]));
    return out;
}

}  // namespace vantrel::dynamics::testing
