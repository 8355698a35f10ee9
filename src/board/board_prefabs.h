// The board's templates: the tile object "item", its selection effect, bursts, ice break and the line.
#pragma once

class PrefabRegistry;

void registerBoardPrefabs(PrefabRegistry& prefabs);
