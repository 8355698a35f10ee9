// What draws a frame: the engine hands itself over at the end of every step; headless runs have none.
#pragma once

class Engine;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void render(const Engine& engine) = 0;
};
