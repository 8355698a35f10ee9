// The templates of the levels layer: the timed generator with its clock.
#pragma once

class PrefabRegistry;

void registerLevelPrefabs(PrefabRegistry& prefabs);
