/// The game's sound effects, one of which launches the letter of the publisher's splash.
#pragma once

namespace halvane {

// clang-format off
inline constexpr const char* kSplashSounds[] = {
    "alien_antorian_death", "alien_teleport", "ammo_button", "antorian_attack", "antorian_death", "antorian_growl",
    "avarian_attack", "avarian_death", "avarian_growl", "battle_missile_hit_1", "battle_shields_hit", "beam_fired",
    "bridge_room_select", "cancel_action", "cancel_crew_action", "chest_build", "chest_open",
    "chest_token_accepted", "chest_token_declined", "chest_token_deleted", "cluster_fired", "combat_enemy_laser_1",
    "combat_enemy_laser_2", "combat_enemy_laser_3", "combat_enemy_laser_4", "combat_enemy_laser_5",
    "combat_intruder_alert", "combat_laser_1", "combat_laser_2", "combat_laser_3", "combat_laser_4",
    "combat_laser_hit_1", "combat_laser_hit_2", "combat_laser_hit_3", "combat_laser_hit_4", "combat_laser_hit_5",
    "combat_laser_hit_6", "combat_laser_hit_7", "combat_laser_hit_8", "combat_laser_hit_9", "combat_laser_hit_10",
    "combat_laser_hit_11", "combat_laser_hit_12", "combat_laser_hit_13", "combat_laser_miss_1",
    "combat_laser_miss_2", "combat_laser_miss_3", "combat_warning_alarm", "cortex_attack", "cortex_death",
    "cortex_growl", "crew_details_button", "details_button", "dodge_room_select", "dodge_weapon",
    "enemy_ship_explode", "enemy_ship_explode", "engine_room_select", "evil_female_attack", "evil_female_death",
    "evil_female_growl", "evil_male_attack", "evil_male_death", "evil_male_growl", "fireant_attack",
    "fireant_death", "fireant_growl", "girl_scream_1", "girl_scream2", "grenade_explode", "grenade_open",
    "grenade_target", "grol_attack", "grol_death", "grol_growl", "heavy_ant_attack", "heavy_ant_death",
    "heavy_ant_growl", "hit_enemy_hull", "hit_enemy_shield", "lab_room_select", "laser_fired", "laser_room_select",
    "left_right_arrow", "litewave_powerdown", "litewave_powerup", "machinegun_fired", "machinegun_room_select",
    "main_menu", "male_scream_1", "male_scream_2", "medical_room_select", "menu_cancel", "menu_ok",
    "menu_sidetab_new", "menu_sidetab_open", "menu_submenu_arrows", "menu_touch_start", "mingame_bar_hit",
    "minigame_bar_miss", "minigame_bar_screenedge", "minigame_endofgame", "minigame_hit", "minigame_initialize",
    "minigame_newtarget", "missile_fired", "nav_hire_options", "plasma_fired", "plasma_room_select", "reticle-beep",
    "revive_open", "revive_target", "scan", "sentry_attack_startup", "sentry_attack", "sentry_death",
    "sentry_spawn", "sentry_target", "shield_room_select", "shield_weapon", "shieldsdown", "shieldsup",
    "ship_hull_hit", "skill_activate", "skill_grenade_open", "skill_grenade_target", "skill_revive_open",
    "skill_revive_target", "skill_sentry_open", "skill_sentry_target", "skill_use", "small_explosion",
    "token_collect", "token_produced", "trilax_attack", "trilax_death", "trilax_growl", "typing_A", "typing_B",
    "ui_assign_select", "ui_assign_target", "ui_attack_select", "ui_attack_target", "ui_chest", "ui_crew_select",
    "ui_details_button", "ui_goto_select", "ui_goto_target", "ui_grenade_select", "ui_grenade_target",
    "ui_heal_select", "ui_heal_target", "ui_menu", "ui_repair_select", "ui_repair_target", "ui_revive_select",
    "ui_revive_target", "ui_weapon_fire_button", "upgrade_button", "vacuum", "view_enemy", "vocar_attack",
    "vocar_death", "vocar_growl", "zombie_attack", "zombie_death", "zombie_growl",
};
// clang-format on

}  // namespace halvane
