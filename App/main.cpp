#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

int main(int argc, char** argv) {
  Engine::Runtime runtime;
  runtime.RunFrames(10);
  return 0;
}
