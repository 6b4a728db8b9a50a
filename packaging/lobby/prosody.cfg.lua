-- The lobby of Barcos on an XMPP server (Prosody 0.12).
--
-- Players log in anonymously to @HOST@, meet in the chat room
-- barcos@conference.@HOST@ (the lobby: who is there, which games are open,
-- a line of chat) and ask the server for time-limited relay (TURN)
-- credentials, made from a secret shared with coturn: the secret never
-- leaves the servers. The game's own passes never travel here.
--
-- scripts/lobby fills in the words between @ signs and runs this file in the
-- foreground; docs/lobby.md says how to run it as Debian's service instead.

@RUN_AS_ROOT@
pidfile = "@DIR@/prosody.pid"
certificates = "@DIR@"
data_path = "@DIR@/data"
log = { @LOG@ }

-- Players only: no server-to-server links, no web, no admin socket.
modules_enabled = {
    "disco";
    "limits";
    "ping";
    "saslauth";
    "tls";
    "turn_external";
}
modules_disabled = { "s2s"; "offline"; "c2s_bosh"; "websocket"; "admin_shell"; "posix"; }
s2s_ports = {}
interfaces = { "@ADDRESS@" }
c2s_ports = { @PORT@ }
c2s_require_encryption = true
-- One player's traffic is a few presences and chat lines a minute.
limits = {
    c2s = { rate = "4kb/s"; burst = "2s"; };
}

VirtualHost "@HOST@"
    authentication = "anonymous"
    -- An anonymous player may not send to other servers (there are none).
    disallow_s2s = true
    ssl = {
        certificate = "@CERT@";
        key = "@KEY@";
    }
    -- The relay's credentials (XEP-0215), valid for a day.
    turn_external_host = "@TURN_HOST@"
    turn_external_port = @TURN_PORT@
    turn_external_secret = "@SECRET@"
    turn_external_ttl = 86400

Component "conference.@HOST@" "muc"
    -- The room exists once a player enters it; nobody has to configure it.
    muc_room_locking = false
    muc_room_default_public = true
    muc_room_default_persistent = false
    muc_room_default_history_length = 0
    restrict_room_creation = "local"
    muc_tombstones = false
