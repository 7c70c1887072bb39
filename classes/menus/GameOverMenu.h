/// The end of a lost game, with a picture of what was lost. The only way on is the title.
#pragma once

#include "classes/layers/HVLayer.h"

namespace halvane {

class GameOverMenu : public HVLayer {
public:
    static GameOverMenu* create() { return makeInitialised<GameOverMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;
    void onEnter() override;
    void accept(Node* sender) override;

    /// To be set before the screen enters the stage.
    const std::string& getGameOverType() const { return gameOverType_; }
    void setGameOverType(std::string type) { gameOverType_ = std::move(type); }

private:
    std::string gameOverType_;
};

}  // namespace halvane
