#pragma once
// The UI seams' answers that need the game data: installed by the
// composition root so the framework's UI never reaches above its layer.
namespace tessiro::app {

void InstallUISeams();

}  // namespace tessiro::app
