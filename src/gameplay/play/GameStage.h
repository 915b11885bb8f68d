/*
 * Lists the stages of play; speed ramps advance only in Playing.
 */
#pragma once

namespace Quofen::Brevani {

enum class GameStage { None = 0, Initialized = 1, Playing = 2, Listening = 3, Continue = 4, AutoPlay = 5, GameOver = 6 };

} // namespace Quofen::Brevani
