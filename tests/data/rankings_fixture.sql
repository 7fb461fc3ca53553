-- The rankings server as the game's client sees it, for the tests. Loaded by the administrator into
-- an empty server; the test harness then creates the game's account and grants it the role below.

CREATE DATABASE rankings_test CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
USE rankings_test;

CREATE TABLE players (
  online_id VARCHAR(40) PRIMARY KEY,
  name VARCHAR(64) NOT NULL UNIQUE
);

CREATE TABLE novicev (
  id BIGINT UNSIGNED AUTO_INCREMENT PRIMARY KEY,
  name VARCHAR(64) NOT NULL,
  score INT NOT NULL,
  time DATETIME NOT NULL,
  KEY (time),
  KEY (score)
);

DELIMITER //

-- The same name always gets the same id; a new name gets a new one.
CREATE FUNCTION uniqueID(p_name VARCHAR(64)) RETURNS VARCHAR(40)
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE v VARCHAR(40) DEFAULT NULL;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v = NULL;
  SELECT online_id INTO v FROM players WHERE name = p_name;
  IF v IS NULL THEN
    SET v = REPLACE(UUID(), '-', '');
    INSERT INTO players VALUES (v, p_name);
  END IF;
  RETURN v;
END//

CREATE PROCEDURE SUBMIT(IN p_id VARCHAR(40), IN p_score INT)
BEGIN
  INSERT INTO novicev (name, score, time) SELECT name, p_score, NOW() FROM players WHERE online_id = p_id;
END//

DELIMITER ;

-- What the game may do, and no more: read the rankings, get an id, submit a score.
CREATE ROLE ranking_game;
GRANT SELECT ON rankings_test.novicev TO ranking_game;
GRANT EXECUTE ON FUNCTION rankings_test.uniqueID TO ranking_game;
GRANT EXECUTE ON PROCEDURE rankings_test.SUBMIT TO ranking_game;
